#pragma once

#include "IslemSonucu.h"
#include "KwDialogs.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "Static.h"
#include "YonetimListeDurumu.h"

#include <QLabel>
#include <QVBoxLayout>
#include <functional>

// Shared by the dynamic page and campaign screens.
namespace YonetimKayitSonucu {

// Code 1 shows the success snack and answers true; any other answer shows the failure
// snack, with the service's reason and whether anything was kept, logs it under `ne` (what
// was saved) and answers false, so that the editor stays open with what was typed.
inline bool bildir(const IslemSonucu &cevap, const QString &ne)
{
    if (cevap.kod() == 1) {
        KwDialogs::snackBar(
            Static::getLangData(QStringLiteral("bilgi")), Static::getLangData(QStringLiteral("islem_basarili")), 2000);
        return true;
    }
    KwDialogs::snackBar(Static::getLangData(QStringLiteral("uyari")), kwKayitHatasi(ne, cevap), 3000);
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

// Empties the list for a redraw; while it loads, says so; after it failed, shows the failure
// bar with the service's reason and a retry that runs `tekrar`. True when the rows are to be drawn.
inline bool listeDurumu(QVBoxLayout *liste, const YonetimListeDurumu &d, std::function<void()> tekrar)
{
    KwListeCercevesi::temizle(liste);
    if (d.durum == YonetimListeDurumu::Durum::Yukleniyor) {
        durumYazisi(liste, QStringLiteral("lutfen_bekleyiniz"));
        return false;
    }
    if (d.durum == YonetimListeDurumu::Durum::Hata) {
        KwListeCercevesi::yuklemeHatasiEkle(liste, std::move(tekrar), { d.hataNedeni, false });
        liste->addStretch(1);
        return false;
    }
    return true;
}

} // namespace YonetimKayitSonucu
