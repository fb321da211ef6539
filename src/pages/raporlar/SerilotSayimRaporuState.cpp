/*
 * Asks the service for two lists, one after the other, and supplies the column set that both
 * tables use.
 */
#include "SerilotSayimRaporuState.h"
#include "Ortak.h"

#include "RaporSayfasiBack.h"

QCoro::Task<bool> SerilotSayimRaporuState::raporListeMetod()
{
    const IslemSonucu ilk = co_await http.httpPost(QStringLiteral("/Raporlar/SeriLotSayimdaOlanUrunler"));
    const IslemSonucu ikinci = co_await http.httpPost(QStringLiteral("/Raporlar/SeriLotSayimdaAtlananUrunler"));
    auto a = RaporSayfasiBack::listeSatirlari(ilk.SonucJSON);
    auto b = RaporSayfasiBack::listeSatirlari(ikinci.SonucJSON);
    // Both answers are checked before either is stored, so the two lists are never from different
    // loads.
    if (!a || !b)
        co_return false;
    sayimdaOlanlar = std::move(*a);
    atlananlar = std::move(*b);
    co_return true;
}

KwCells SerilotSayimRaporuState::sutunlar()
{
    KwCells l = RaporSayfasiBack::sutunTablosu({ { "Durum", "DURUM" }, { "Ürün Kodu", "URUN_KODU" },
        { "Ürün Adı", "URUN_ADI" }, { "Depo Adı", "DEPO_ADI" }, { "Serilot No", "SERI_LOT_NO" },
        { "Tarih", "TARIH", EnmCellType::dateTime }, { "Personel", "PERSONEL" } });
    // Position 5 is the TARIH column counted from zero; a column added or moved before it must
    // change this number.
    l.at(5)->format = Ortak::tarihDeseni(true);
    return l;
}
