/*
 * Loads the rows of one of two product reports, chosen by tur, over a date range. The constructor
 * sets the range and the title, tarihDegisti moves either end, and malzemeRaporuGetir posts the
 * dates and turns the answer into satirlar or an error text. Runs may overlap, so each takes a
 * number first and gives up once that number is no longer current.
 */
#include "MalzemeRaporlariPageState.h"

#include "KavDeger.h"
#include "KavMetin.h"

MalzemeRaporlariPageState::MalzemeRaporlariPageState(int t, KavTarih simdi)
    : tur(t)
    , tarih2(simdi)
{
    tarih1 = simdi;
    // 2592000 seconds are 30 days: opened on 30 June at 10:00, the range starts on 31 May at
    // 10:00.
    tarih1.zaman = simdi.zaman.addSecs(-2592000);
    if (tur == 1) {
        toplamAlanlariGoster = true;
        baslik = L("En Çok Satan Ürünler");
    } else {
        baslik = L("Satılmayan Ürünler");
    }
}

QVariantMap MalzemeRaporlariPageState::filtre() const
{
    return { { L("tarih1"), tarih1.servisMetni() }, { L("tarih2"), tarih2.servisMetni() } };
}

QCoro::Task<bool> MalzemeRaporlariPageState::malzemeRaporuGetir()
{
    const quint64 bu = m_sira.basla();
    // The call goes out as the report service sends it; its code is looked at here, since
    // an answer that never came must not read as an empty list.
    HttpPostSecenekleri s;
    s.showLoading = true;
    const QVariantMap f = filtre();
    const KavHttp::Form form { { L("tarih1"), f.value(L("tarih1")).toString() },
        { L("tarih2"), f.value(L("tarih2")).toString() }, { L("tur"), QString::number(tur) } };
    const IslemSonucu c = co_await back.http().httpPost(L("/Raporlar/SatilmayanVeCokSatilanUrunler"), form, s);
    // Checked before hata or satirlar changes, so a late answer cannot overwrite what a newer run
    // stored.
    if (!m_sira.guncel(bu))
        co_return false;
    hata = false;
    if (c.kod() == 99) {
        hata = true;
        hataNedeni = RaporlarBack::hataNedeni(c);
        co_return false;
    }
    if (KavDeger::bos(c.SonucJSON)) {
        satirlar.clear();
        co_return true;
    }
    auto rows = RaporSayfasiBack::listeSatirlari(c.SonucJSON);
    // A payload that gives no row list counts as an error, and satirlar keeps the rows it had.
    if (!rows) {
        hata = true;
        hataNedeni = RaporlarBack::hataNedeni(c);
        co_return false;
    }
    satirlar = std::move(*rows);
    co_return true;
}

void MalzemeRaporlariPageState::tarihDegisti(bool baslangic, const QVariant &deger)
{
    // Only a QDate is taken, and it loses the time of day: picking 5 May stores 5 May 00:00.
    if (deger.typeId() != QMetaType::QDate || !deger.toDate().isValid())
        return;
    (baslangic ? tarih1 : tarih2) = KavTarih::from(deger.toDate().startOfDay());
}

KwCells MalzemeRaporlariPageState::sutunlar(int tur)
{
    KwCells l = RaporSayfasiBack::sutunTablosu({ { "Kodu", "ITEM_CODE" }, { "Malzeme / Açıklama", "IS_DEFINITION" },
        { "Grup Kodu", "ITEM_GRPCODE" }, { "Uretici Kodu", "ITEM_PRODUCERCODE" }, { "Ozel Kodu", "ITEM_SPECODE" },
        { "Yetki Kodu", "ITEM_CYPHCODE" } });
    if (tur == 1)
        l << RaporSayfasiBack::sutunTablosu({ { "T.S. Miktarı", "AMOUNT", EnmCellType::money },
            { "T.S. Tutarı", "TOTAL", EnmCellType::money } });
    return l;
}
