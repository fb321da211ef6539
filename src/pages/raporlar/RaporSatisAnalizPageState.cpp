/*
 * Describes the sales analysis report to the common back: its title, its service path and its
 * columns. The request, the row handling and the form come unchanged from RaporSayfasiBack.
 */
#include "KavMetin.h"
#include "RaporSatisAnalizPageState.h"

namespace {

// The fields not set here, such as the answer rule and the search mode, keep the defaults of
// RaporTanimi.
RaporTanimi tanimi()
{
    RaporTanimi t;
    t.baslik = L("Satış Analiz Raporu");
    t.yol = L("/Raporlar/SatisAnalizRaporu");
    t.yukleme = true;
    t.sutunlar = &RaporSatisAnalizPageState::sutunlar;
    return t;
}

} // namespace

RaporSatisAnalizPageState::RaporSatisAnalizPageState()
    : RaporSayfasiBack(tanimi())
{
}

KwCells RaporSatisAnalizPageState::sutunlar()
{
    const EnmCellType m = EnmCellType::money;
    const EnmCellType s = EnmCellType::string;
    // The last number is a width that sutunTablosu applies only above 0: MALZEME_ADI gets 400,
    // while MALZEME_KODU with 0 keeps the cell's own width.
    return sutunTablosu({ { "M. Kodu", "MALZEME_KODU", s, 0 }, { "Malzeme Açıklaması", "MALZEME_ADI", s, 400 },
        { "Malzeme Grup Kodu", "MALZEME_GRUP_KODU", s, 0 }, { "Müşteri Kodu", "MUSTERI_KODU", s, 0 },
        { "Müşteri", "MUSTERI", s, 200 }, { "Hareket Türü", "HAREKET_TURU", s, 150 },
        { "Tarih", "HAREKET_TARIHI", EnmCellType::dateTime, 0 }, { "Miktar", "MIKTAR", m, 0 },
        { "Fiyat", "FIYAT", m, 0 }, { "Toplam", "TOPLAM", m, 0 }, { "Kdv Oranı", "KDV", m, 0 },
        { "Kdv Tutarı", "KDV_TUTAR", m, 0 }, { "Kdv Matrah", "KDV_MATRAH", m, 0 },
        { "Net Toplam", "NET_TOPLAM", m, 0 }, { "Kar", "KAR", m, 0 }, { "Giriş-Çıkış", "GIRIS_CIKIS", s, 0 },
        { "Fiş Numarası", "FIS_NO", s, 150 } });
}
