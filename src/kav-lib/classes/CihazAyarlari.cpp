// Built-in device settings: one installation on one machine.
#include "StaticVarsayilanlar.h"

namespace {
struct Ayar {
    const char *anahtar;
    // The variant's type is part of the default: whole numbers go in as qlonglong, SYNC_TIMER as a
    // double, switches as bool. A changed literal type changes what readers of the map receive.
    QVariant deger;
};

// Built anew on each call and read by both methods below, so a new row reaches the map and the
// order list together. The row order matters: cihazAyarlariSirasi() returns it as it stands.
QList<Ayar> tablo()
{
    using L = qlonglong;
    return {
        {"PDF_SAYFA_YONU", L(0)},
        {"PDF_SAYFA_TIPI", L(0)},
        {"ORVIA_BARKOD_AYRAC", L(13)},
        {"OTOMATIK_DETAY_SONRASI_FOCUS", false},
        {"OTOMATIK_BT_YAZICI_SECIMI", true},
        {"PERAKENDE_CARI_SECIM_UYARI", true},
        {"KAMPANYA_OTO_KALDIR", false},
        {"SON_SATIS_FIYATI_GETIR", false},
        {"LIST_AMOUNT", L(100)},
        {"OTO_SYNC", true},
        {"OTO_RISK_SYNC", true},
        {"SALE_MODAL", false},
        {"SYNC_TIMER", 20.0},
        {"PRINTER_MARK", L(1)},
        {"PRINTER_TYPE", L(1)},
        {"PRINT_DESIGN_FT", L(-1)},
        {"PRINT_DESIGN_IT", L(-1)},
        {"PRINT_DESIGN_DT", L(-1)},
        {"PRINT_DESIGN_BY", L(-1)},
        {"PRINT_DESIGN_SFT", L(-1)},
        {"PRINT_DESIGN_TTB", L(-1)},
        {"PRINT_DESIGN_TTM", L(-1)},
        {"PRINT_DESIGN_TMT", L(-1)},
        {"PRINT_DESIGN_MTM", L(-1)},
        {"PRINT_DESIGN_ORVIA_MTM", L(-1)},
        {"PRINT_DESIGN_ORVIA_IRS", L(-1)},
        {"OP_TYPE", L(1)},
        {"ONLINE_TAHSILAT", true},
        {"FIRMA_NO", QString()},
        {"DONEM_NO", QString()},
        {"FIYATLI_STOK_LISTESI", L(1)},
        {"BLUETOOTH_TYPE", L(1)},
        {"ONLINE_TKK_ORVIA", false},
        {"ONLINE_STOK_ISLEM", false},
        {"ONLINE_CARI_ISLEM", false},
        {"CULTURE_TYPE", QStringLiteral("tr")},
        {"PERAKENDE_2_EKRAN_ADRESI", QString()},
        {"PERAKENDE_2_EKRAN_URL", QString()},
        {"OTO_BARKOD_OKUTMA_AC", false},
        {"YAZICI_SERVIS_ADRESI", QStringLiteral("127.0.0.1")},
        {"KDV_DAHIL_GORUNUM", false},
        {"BELGE_ISLEM_SONRASI_YAZDIRMA_SOR", true},
        {"BELGE_ISLEM_SONRASI_YAZDIRMA_TASARIM_SOR", false},
        {"HATA_YAKALAMA", false},
        {"ORVIA_BARKOD_YAZICI_ADRESI", QStringLiteral("127.0.0.1")},
        {"OKUTMA_MIKTARI_GOSTER", false},
    };
}
} // namespace

// The map sorts by key, so the table's order is lost here; BLUETOOTH_TYPE comes out before
// PDF_SAYFA_YONU though its row stands later. Were a key listed twice, the later row would win.
QVariantMap StaticVarsayilanlar::cihazAyarlari()
{
    QVariantMap m;
    // FIRMA_NO, for example, holds a null QString and goes in as an empty one, while CULTURE_TYPE
    // keeps "tr" and LIST_AMOUNT skips the text branch altogether. Keys are read as Latin-1, so
    // they must stay plain ASCII to match lookups.
    for (const Ayar &a : tablo()) {
        // An empty QString() must still read as a text, not as null.
        m.insert(QString::fromLatin1(a.anahtar), a.deger.typeId() == QMetaType::QString
                                                    ? QVariant(a.deger.toString().isNull() ? QStringLiteral("") : a.deger.toString())
                                                    : a.deger);
    }
    return m;
}

// Gives the keys in table order, for callers that need the sequence the map cannot keep. A key
// listed twice would appear twice here.
QStringList StaticVarsayilanlar::cihazAyarlariSirasi()
{
    QStringList l;
    for (const Ayar &a : tablo())
        l << QString::fromLatin1(a.anahtar);
    return l;
}
