/*
 * Holds the filter and rows of the cheque and bill report: the page has the filter edited, then a
 * run turns it into request values and stores the answer in satirlar.
 */
#include "CekSenetRaporlariPageState.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "RaporCercevesi.h"
#include "RaporSayfasiBack.h"

CekSenetRaporlariPageState::CekSenetRaporlariPageState(const QDateTime &acilis)
    : filtre(ilkFiltre(acilis))
{
}

QVariantMap CekSenetRaporlariPageState::ilkFiltre(const QDateTime &acilis)
{
    // 30 x 86400 = 2592000 seconds back and 365 x 86400 = 31536000 seconds ahead.
    return { { L("tarih1"), acilis.addSecs(-2592000) }, { L("tarih2"), acilis.addSecs(31536000) },
        { L("turID"), qint64(-1) }, { L("durumID"), qint64(-1) } };
}

KwCells CekSenetRaporlariPageState::sutunlar()
{
    return { std::make_shared<KwCell>(L("Tür"), L("TURU")), std::make_shared<KwCell>(L("Müşteri"), L("OWING")),
        std::make_shared<KwCell>(L("Numara"), L("PORTFOYNO")),
        RaporSayfasiBack::tarihSutunu(L("İşlem Tarihi"), L("SETDATE")),
        RaporSayfasiBack::tarihSutunu(L("Vade Tarihi"), L("DUEDATE")),
        std::make_shared<KwCell>(L("Durum"), L("DURUM")),
        std::make_shared<KwCell>(L("Tutar"), L("AMOUNT"), EnmCellType::money) };
}

// A reference could dangle once the coroutine has suspended, so aranan is taken by value.
QCoro::Task<bool> CekSenetRaporlariPageState::getCekSenetRaporlari(QString aranan)
{
    const QDateTime t1 = filtre.value(L("tarih1")).toDateTime();
    const QDateTime t2 = filtre.value(L("tarih2")).toDateTime();
    const qint64 tur = KavDeger::tamsayi(filtre.value(L("turID")), -1);
    const qint64 durum = KavDeger::tamsayi(filtre.value(L("durumID")), -1);
    const auto rows = co_await raporCalistir(back.cekSenetHareketleriGetir(aranan, t1, t2, tur, durum), &hataNedeni);
    if (!rows)
        co_return false;
    // Reached with an answer only: an empty report clears the old rows, a refused one keeps them.
    satirlar = *rows;
    co_return true;
}
