/*
 * Runs the serial/lot movement query, keeps the rows with the sum of their TOTAL values, and
 * defines the report's columns.
 */
#include "SeriLotHareketRaporPageState.h"

#include "RaporCercevesi.h"
#include "RaporSayfasiBack.h"

QCoro::Task<bool> SeriLotHareketRaporPageState::slHareketRaporlariGetir()
{
    auto cevap = co_await raporCalistir(back.getSeriLotHareketRaporlari(), &hataNedeni);
    if (!cevap)
        co_return false;
    // Reached only with rows in hand, so a refused run leaves the previous rows and total
    // standing. The sum follows with no wait between, which keeps it in step with the rows.
    satirlar = std::move(*cevap);
    getTotal();
    co_return true;
}

void SeriLotHareketRaporPageState::getTotal()
{
    toplam = RaporSayfasiBack::toplamHesapla(satirlar, QStringLiteral("TOTAL"));
}

KwCells SeriLotHareketRaporPageState::sutunlar()
{
    return RaporSayfasiBack::sutunTablosu({ { "Tarih", "DATE_", EnmCellType::dateTime }, { "Fiş Türü", "TRCODE" },
        { "Kaynak Depo", "SWHOUSE" }, { "Cari", "DEFINITION_" }, { "Malzeme Kodu", "CODE" },
        { "Malzeme Adı", "NAME" }, { "Tür", "SLNTYPE" }, { "S/L No", "SLNCODE" }, { "Bitiş Tarihi", "EXPDATE", EnmCellType::dateTime },
        { "Kategori", "STGRPCODE" }, { "Miktar", "AMOUNT" }, { "Birim Fiyat", "PRICE", EnmCellType::money },
        { "Tutar", "TOTAL", EnmCellType::money }, { "Döviz", "CURNAME" }, { "Personel", "SALESMAN" } });
}
