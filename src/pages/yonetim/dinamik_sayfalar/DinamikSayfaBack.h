#pragma once

#include "YonetimListeDurumu.h"
#include "IslemSonucu.h"
#include "KwSlidableListView.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

// The dynamic pages, their authorised users and their stored queries on the web service.
// The queries are the service's SQL: they are carried as typed and never run here.
class DinamikSayfaBack
{
public:
    // None when the answer carries no list.
    QCoro::Task<YonetimListeCevabi> dinamikSayfaListesiGetir();
    // The answer as it came: SonucJSON holds DYN_PAGE and DYN_PAGE_CLIENTS.
    QCoro::Task<IslemSonucu> dinamikSayfaGetirByID(qint64 id);
    QCoro::Task<IslemSonucu> dinamikSayfaEkleGuncelle(QVariantMap sayfa, QList<QVariantMap> kullanicilar);
    QCoro::Task<IslemSonucu> dinamikSayfaSil(qint64 id);
    // The answer's code, 99 when it has none.
    QCoro::Task<qint64> dinamikSayfaKullaniciSil(qint64 id);
    QCoro::Task<YonetimListeCevabi> dinamikSayfaQueryListesiGetir(qint64 sayfaId);
    QCoro::Task<IslemSonucu> dinamikSayfaQueryEkleGuncelle(QVariantMap sorgu);
    QCoro::Task<IslemSonucu> dinamikSayfaSorguSil(qint64 id);

    // The slide-out actions of a list row: 1 the start side, any other the end side.
    static QList<KwSlidableListView::Eylem> dynPageActionList(int tur);

    // The page record of a DinamikSayfaGetirSayfaID answer; none when it holds no DYN_PAGE.
    static std::optional<QVariantMap> sayfaKaydi(const IslemSonucu &cevap);
    static QList<QVariantMap> sayfaKullanicilari(const IslemSonucu &cevap);
};
