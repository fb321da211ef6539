// The built-in personnel properties document.
#include "Yetki.h"

namespace {
using L = qlonglong;

// Nested sections are passed as values and become maps inside the map. The result is sorted by
// key, so the written order has no effect, and a repeated key keeps its last value.
QVariantMap harita(std::initializer_list<std::pair<const char *, QVariant>> l)
{
    QVariantMap m;
    for (const auto &[k, v] : l)
        m.insert(QString::fromLatin1(k), v);
    return m;
}

// Gives all keys the same starting value, for sections where only the key names differ.
QVariantMap hepsi(std::initializer_list<const char *> anahtarlar, const QVariant &deger)
{
    QVariantMap m;
    for (const char *k : anahtarlar)
        m.insert(QString::fromLatin1(k), deger);
    return m;
}

// Adds to a map that already has content, so groups with different values can build up one
// section. A key listed in two groups would take the value of the later call.
void ekle(QVariantMap &m, std::initializer_list<const char *> anahtarlar, const QVariant &deger)
{
    for (const char *k : anahtarlar)
        m.insert(QString::fromLatin1(k), deger);
}

QString bos() { return QStringLiteral(""); }

// Builds the sections first and nests them at the end. User documents are merged onto this result,
// so a key left out here is absent for every user whose own document lacks it.
QVariantMap kur()
{
    // L() stores whole numbers as qlonglong; a bare 0 would become an int. Reals are written with
    // a decimal point to stay double.
    const QVariantMap kullanici = harita({
        {"HARITA_RENK", QStringLiteral("#cc0000")},
        {"HARITA_ICON", bos()},
        {"HARITA_YANDEX_JS_API_KEY", bos()},
        {"SIPARIS_ONAY_DURUMU", L(0)},
        {"SIPARIS_REZERVE_DURUMU", L(0)},
        {"MAIL", bos()},
        {"TELEFON", bos()},
        {"YETKILI_FIRMALAR", QVariantList()},
        {"B2B_YETKILI_FIRMA", harita({{"ID", L(0)}, {"AYAR_JSON", QVariantMap()}, {"OZEL_ALAN1", bos()},
                                      {"OZEL_ALAN2", bos()}, {"OZEL_ALAN3", bos()}})},
    });

    // The text and number sections do not have the same keys: CT, ST, FF, SF, UGF, SFF and SEF
    // appear only here, EIRS_AF only in the number section. A new key has to be considered for
    // both.
    const QVariantMap numaraMetin = hepsi({"SAS", "SAI", "SAII", "SAF", "SAIF", "SSS", "PSII", "TSII", "PSI", "TSI",
                                           "PSIF", "TSIF", "PSF", "TSF", "EFAT", "EAF", "IRS", "NT", "NO", "KKF",
                                           "FKKF", "CT", "ST", "FF", "SF", "UGF", "SFF", "SEF"},
                                          bos());
    const QVariantMap numara = hepsi({"SAS", "SAI", "SAII", "SAF", "SAIF", "SSS", "PSII", "TSII", "PSI", "TSI", "PSIF",
                                      "TSIF", "PSF", "TSF", "EFAT", "EAF", "IRS", "NT", "NO", "KKF", "FKKF", "EIRS_AF"},
                                     L(0));

    // belgeYetkiAyarlari() reads this section by prefix plus suffix, for example "SIPARIS_" +
    // "FIYAT_DEGISTIR", so renaming a key here silently turns that right into false. The 0 values
    // in this first group read as false there, because only 1 counts as granted.
    QVariantMap belge;
    ekle(belge, {"GENISLETILMIS_ISKONTO", "SIPARIS_INDIRIM1", "SIPARIS_INDIRIM2", "SIPARIS_INDIRIM3",
                 "IRSALIYE_INDIRIM1", "IRSALIYE_INDIRIM2", "IRSALIYE_INDIRIM3", "FATURA_INDIRIM1", "FATURA_INDIRIM2",
                 "FATURA_INDIRIM3", "SIPARIS_FIYAT_GOR", "FATURA_FIYAT_GOR", "IRSALIYE_FIYAT_GOR", "SATIS_IADE",
                 "SATIN_ALMA_IADE", "SIPARIS_ONAYLAMA", "FATURA_ONAYLAMA", "IRSALIYE_ONAYLAMA", "TRANSFER_ONAYLAMA",
                 "TAHSILAT_ONAYLAMA", "SIPARIS_FIYAT_DEGISTIR", "FATURA_FIYAT_DEGISTIR", "IRSALIYE_FIYAT_DEGISTIR",
                 "ODEME", "KDV_ORANI_DEGISTIRME", "FIYATI_OLMAYAN_URUNLERI_LISTEYE_EKLEYEBILSIN", "BELGE_ACIKLAMA_ZORUNLU",
                 "PROMOSYON_VEREBILSIN", "TOPLU_FIYAT_GUNCELLEYEBILSIN", "TOPLU_KDV_GUNCELLEYEBILSIN",
                 "TUM_SIPARISLERI_GOREBILSIN", "TUM_IRSALIYELERI_GOREBILSIN", "TUM_FATURALARI_GOREBILSIN",
                 "BELGE_KURU_GUNCELLEYEBILSIN", "PLASIYER_ZAMAN_RAPORU_GOREBILSIN", "PLASIYER_KONUM_RAPORU_GOREBILSIN",
                 "SEVKIYAT_BELGE_SIRALAMA"},
         L(0));
    // These start at 1. The three ASILDIGI_ZAMAN values agree with the fixed 1 that
    // belgeYetkiAyarlari() gives users whose document is not consulted.
    ekle(belge, {"BELGE_FIYAT_GOR", "SIPARISTE_KISMI_SEVKIYAT", "OP_TYPE", "KAMPANYA_UYGULAYABILSIN",
                 "LOCALDEKI_BELGEYI_DUZELTEBILSIN", "PERAKENDE_GUNSONU_GOREBILSIN", "CARI_KONUM_KAYIT",
                 "MUSTERI360_KAPANMAYAN_FATURA_GOREBILSIN", "MUSTERI360_CEK_SENET_GOREBILSIN",
                 "MUSTERI360_CEK_SENET_PARCALI_GOREBILSIN", "MUSTERI360_BEKLEYEN_SIPARIS_GOREBILSIN",
                 "MUSTERI360_FATURALANMAMIS_IRSALIYE_GOREBILSIN", "SIPARIS_MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN",
                 "FATURA_MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN", "IRSALIYE_MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN"},
         L(1));
    // Stored as reals, since belgeYetkiAyarlari() passes the limits on unchanged. Until a user's
    // own document raises them, AUTH_ID 3 gets 0.0, the same as the base value there.
    ekle(belge, {"SIPARIS_MAX_ISKONTO_ORAN", "FATURA_MAX_ISKONTO_ORAN", "IRSALIYE_MAX_ISKONTO_ORAN",
                 "SIPARIS_MAX_ISKONTO_ORAN_SATIR", "FATURA_MAX_ISKONTO_ORAN_SATIR", "IRSALIYE_MAX_ISKONTO_ORAN_SATIR"},
         0.0);
    // Real lists, not JSON text, so readers can use toList() directly.
    ekle(belge, {"YETKILI_KASA_LISTESI", "YETKILI_BANKA_HESAPLARI", "YETKILI_ODEME_PLANLARI",
                 "YETKILI_ODEME_PLANLARI_TAHSILAT_ODEME"},
         QVariantList());
    // All four codes are positive, so tahsilatOdemeYetkiGetir() reports tahsilat true and odeme
    // false by default. Opening the odeme side takes negative codes in the user's document.
    belge.insert(QStringLiteral("TAHSILAT_ODEME_YETKILERI"), QVariantList{L(1), L(2), L(3), L(4)});

    const QVariantMap uretim = harita({{"MALZEME_FISI_OLUSTURABILSIN", L(1)}, {"RECETE_OLUSTURABILSIN", L(1)},
                                       {"MALIYET_GOREBILSIN", L(1)}, {"RECETE_GOREBILSIN", L(1)},
                                       {"RECETE_YETKI_KODU", bos()}});
    // This MAIL is a different entry from the one in KULLANICI_OZELLIK; the two sit under
    // different sections and are merged separately.
    const QVariantMap bildirim = harita({{"MAIL", bos()}, {"MAIL_SIFRE", bos()}});
    const QVariantMap malzeme = harita({
        {"SADECE_KENDI_STOKLARINI_GOREBILSIN", L(0)},
        {"SIPARISTE_NEGATIF_SEVIYE_KONTROLU", L(0)},
        {"SIPARISTE_NEGATIF_SEVIYE_KONTROLU_KENDI_AMBARI", L(0)},
        {"SATIS_FIYATLARI", L(1)},
        {"SATIN_ALMA_FIYATLARI", L(1)},
        {"SON_SATIS_FIYATLARI", L(1)},
        {"SON_SATIN_ALMA_FIYATLARI", L(1)},
        {"MALIYET_ALTINDA_SATAMASIN", L(0)},
        {"KENDI_FIYATLARINI_GORSUN", L(0)},
    });
    // The two module entries are lists and KONUM_YARICAPI is a real, while the switches around
    // them are whole numbers; a reader has to convert accordingly.
    const QVariantMap cari = harita({
        {"BARKOD", bos()},
        {"CARI_BAKIYELERINI_GOREBILSIN", L(1)},
        {"CARI_RISK_VADE_TUTARINI_GOREBILSIN", L(1)},
        {"NAKIT_TAHSILAT_TARIH_SECEBILSIN", L(0)},
        {"KREDI_TAHSILAT_TARIH_SECEBILSIN", L(0)},
        {"CARI_KAYIT_SECENEGI", L(0)},
        {"KONUM_DISI_ISLEM", L(1)},
        {"KONUM_DISI_ISLEM_MODUL", QVariantList()},
        {"KONUM_DISI_ISTISNA_MODULLERI", QVariantList()},
        {"KONUM_YARICAPI", 500.0},
        {"ON_TANIMLI_CARI_ID", L(-1)},
        {"BILGILENDIRME_SMS_GONDEREBILSIN", L(1)},
    });
    // YETKILI_DEPOLAR is text, unlike the YETKILI_ lists of the document section, so toList() on
    // it would not give its entries.
    const QVariantMap ambar = harita({
        {"DEPO_TRANSFERI", L(0)},
        {"YETKILI_DEPOLAR", bos()},
        {"YETKILI_DEPO_STOKLARINI_GOREBILSIN", L(0)},
        {"SERI_LOT_ISLEMLERINDE_ON_TANIMLI_DEPO_KULLNILSIN", L(1)},
        {"SAYIM", L(0)},
        {"DEPO_TRANSFER_GIRIS_AMBAR_DURUMU", L(0)},
        {"STOKLARI_SIFIRLAYABILSIN", L(0)},
    });
    // TKK_ALAN_YETKI_LIST holds the JSON text of an empty array, not a list, and needs parsing
    // before use.
    const QVariantMap orvia = harita({
        {"TKK_ALAN_YETKI_LIST", QStringLiteral("[]")},
        {"DEGISIM_TUPU_ISLEMI_YAPABILSIN", L(1)},
        {"TUP_MUAYENE_YAPABILSIN", L(0)},
        {"TUP_SAHIBI_DEGISTIREBILSIN", L(0)},
        {"DEPOMDAKI_TUPLER_LISTEYE_EKLEYEBILSIN", L(0)},
        {"MUSTERI_TUPLER_LISTEYE_EKLEYEBILSIN", L(0)},
        {"TUP_DURUMUNU_MANUEL_DEGISTIREBILSIN", L(1)},
        {"TUP_KIMLIK_KARTI_GAZ_KULLANIM_SILEBILSIN", L(0)},
    });

    // YETKI_ROOT and BELGE_YETKI form the path that Yetki walks in the stored document. A change
    // to the nesting must be made in those readers too.
    return harita({
        {"KULLANICI_OZELLIK", kullanici},
        {"NUMARA_SABLONU_STRING", numaraMetin},
        {"NUMARA_SABLONU", numara},
        {"YETKI_ROOT", harita({{"BELGE_YETKI", belge}, {"URETIM_YETKI", uretim},
                                {"KULLANICI_BILDIRIM_BILGILERI", bildirim}, {"MALZEME_YETKI", malzeme},
                                {"CARI_YETKI", cari}, {"AMBAR_YETKI", ambar}, {"ORVIA", orvia}})},
    });
}
} // namespace

// Returned by value: when a Yetki merges a user's properties into its copy, the copy detaches and
// the shared defaults stay as built.
QVariantMap Yetki::varsayilanOzellikler()
{
    // Built once: every permission check of a line add starts from it, and a copy shares it.
    static const QVariantMap v = kur();
    return v;
}
