/*
 * Defines the material state report for the shared report base: its path, columns and totalled
 * field. It also turns a row into the arguments of the stock movement page. Fetching is left to
 * the base.
 */
#include "RaporMalzemeDurumPageState.h"

#include "KavDeger.h"
#include "KavMetin.h"

namespace {

RaporTanimi tanimi()
{
    RaporTanimi t;
    t.baslik = L("Malzeme Durum Raporu");
    t.yol = L("/Raporlar/MalzemeDurumRaporu");
    // A pointer to a static function, so the definition needs no state object.
    t.sutunlar = &RaporMalzemeDurumPageState::sutunlar;
    t.toplamAnahtari = L("ENVANTER_TUTARI");
    t.toplamEtiketi = L("Toplam: ");
    return t;
}

} // namespace

RaporMalzemeDurumPageState::RaporMalzemeDurumPageState()
    : RaporSayfasiBack(tanimi())
{
}

// Two keys are used elsewhere in this code: MALZEME_KODU by hareketArgumanlari and ENVANTER_TUTARI
// by the total in tanimi(). Renaming either here means changing it there as well.
KwCells RaporMalzemeDurumPageState::sutunlar()
{
    const EnmCellType m = EnmCellType::money;
    const EnmCellType s = EnmCellType::string;
    return sutunTablosu({ { "M. Kodu", "MALZEME_KODU", s, 130 }, { "Malzeme Açıklaması", "MALZEME_ADI", s, 400 },
        { "Grup Kodu", "MALZEME_GRUP_KODU", s, 150 }, { "Özel Kodu", "MALZEME_OZEL_KODU", s, 0 },
        { "Yetki Kodu", "MALZEME_YETKI_KODU", s, 0 }, { "Marka", "MALZEME_MARKA_ADI", s, 0 },
        { "Miktar", "KALAN_STOK_MIKTARI", m, 0 }, { "Ort. Maliyet", "ORTALAMA_MALIYET", m, 0 },
        { "Rezerve Miktarı", "SATIS_REZERVE_MIKTARI", s, 0 },
        { "Satınalma Sipariş Miktari", "SATINALMA_SIPARIS_MIKTARI", s, 0 },
        { "Üretimden Giriş Miktarı", "URETIMDEN_GIRIS_FISI_MIKTARI", s, 0 },
        { "Satış Sipariş Miktarı", "SATIS_SIPARIS_MIKTARI", s, 0 },
        { "Sevkedilen Sipariş Miktarı", "SEVKEDILEN_SIPARIS_MIKTARI", s, 0 },
        { "Sarf Fire Miktarı", "SARF_FIRE_MIKTARI", s, 0 }, { "Satış Miktarı", "SATIS_MIKTARI", s, 0 },
        { "Satış Tutarı", "SATIS_TUTARI", m, 140 }, { "Satınalma Miktarı", "SATINALMA_MIKTARI", s, 0 },
        { "Satınalma Tutarı", "SATINALMA_TUTARI", s, 0 }, { "Envanter Tutarı", "ENVANTER_TUTARI", m, 150 } });
}

std::optional<QVariantMap> RaporMalzemeDurumPageState::hareketArgumanlari(const QVariantMap &satir)
{
    const QVariant kod = satir.value(L("MALZEME_KODU"));
    // The second test also catches a value that is not counted as empty but reads as empty text.
    if (KavDeger::bos(kod) || kod.toString().isEmpty())
        return std::nullopt;
    // The code travels as search text: a row with "A100" gives aranan = "A100".
    return QVariantMap { { L("aranan"), kod.toString() } };
}
