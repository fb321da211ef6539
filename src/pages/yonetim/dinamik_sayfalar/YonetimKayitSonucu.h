#pragma once

#include "IslemSonucu.h"
#include "KwDialogs.h"
#include "KwListeCercevesi.h"
#include "Static.h"
#include "YonetimListeDurumu.h"

#include <QLabel>
#include <QVBoxLayout>

// Shared by the dynamic page and campaign screens.
namespace YonetimKayitSonucu {

// Code 1 shows the success snack and answers true; any other answer shows the failure
// snack and answers false, so that the editor stays open with what was typed.
inline bool bildir(const IslemSonucu &cevap)
{
    if (cevap.kod() == 1) {
        KwDialogs::snackBar(
            Static::getLangData(QStringLiteral("bilgi")), Static::getLangData(QStringLiteral("islem_basarili")), 2000);
        return true;
    }
    KwDialogs::snackBar(
        Static::getLangData(QStringLiteral("uyari")), Static::getLangData(QStringLiteral("islem_hata")), 2000);
    return false;
}

// The centred text of a list that is loading or failed.
inline QLabel *durumYazisi(QVBoxLayout *liste, const QString &anahtar)
{
    auto *l = new QLabel(Static::getLangData(anahtar));
    l->setObjectName(QStringLiteral("listeDurumu"));
    l->setContentsMargins(32, 32, 32, 32);
    liste->addWidget(l, 0, Qt::AlignCenter);
    return l;
}

// Empties the list for a redraw and, while it loads or after it failed, puts that text in it;
// true when the rows are to be drawn.
inline bool listeDurumu(QVBoxLayout *liste, YonetimListeDurumu::Durum durum)
{
    KwListeCercevesi::temizle(liste);
    if (durum == YonetimListeDurumu::Durum::Yukleniyor) {
        durumYazisi(liste, QStringLiteral("lutfen_bekleyiniz"));
        return false;
    }
    if (durum == YonetimListeDurumu::Durum::Hata) {
        durumYazisi(liste, QStringLiteral("islem_hata"));
        return false;
    }
    return true;
}

} // namespace YonetimKayitSonucu
