// The fixed vocabularies of the drop-down lists, filters and codes, in the order the
// screens offer them.
#include "Static.h"
#include "StaticVarsayilanlar.h"

#include <QColor>

namespace {
using L = qlonglong;

// For plain ASCII keys such as "tumu". A key with Turkish letters must go through t, because
// fromLatin1 would turn each UTF-8 byte into a character of its own and the lookup would miss.
QString d(const char *anahtar) { return Static::getLangData(QString::fromLatin1(anahtar)); }
QString s(const char *metin) { return QString::fromUtf8(metin); }
// A Turkish text that is its own key in the language files, in the chosen language.
QString t(const char *metin) { return Static::getLangData(s(metin)); }

// Entries of ID and one display text.
struct Satir {
    // A variant because some lists use text IDs such as "FT" and others numbers. liste stores it
    // as given, so callers wrap numbers in L to get the same qlonglong type that the other helpers
    // produce.
    QVariant id;
    // Already in its final form: the caller has looked it up or chosen a fixed text.
    QString ad;
};

// Builds one map per row, in the order given. The key of the display text is a parameter because
// it differs between lists ("NAME", "ADI" or "DURUM"); code that reads a list has to use the key
// that list was built with.
QVariantList liste(const char *adAnahtari, std::initializer_list<Satir> satirlar)
{
    QVariantList l;
    for (const Satir &x : satirlar) {
        QVariantMap m;
        m.insert(QStringLiteral("ID"), x.id);
        m.insert(QString::fromLatin1(adAnahtari), x.ad);
        l << m;
    }
    return l;
}

// Entries whose names are all language keys.
QVariantList dilListesi(const char *adAnahtari, std::initializer_list<std::pair<int, const char *>> satirlar)
{
    // The texts are looked up here, once, and stored as plain strings, so a later change of
    // language reaches the list only when it is built again.
    QVariantList l;
    for (const auto &[id, anahtar] : satirlar) {
        QVariantMap m;
        m.insert(QStringLiteral("ID"), L(id));
        m.insert(QString::fromLatin1(adAnahtari), d(anahtar));
        l << m;
    }
    return l;
}

// Entries whose names read the same in every language.
QVariantList sabitListe(const char *adAnahtari, std::initializer_list<std::pair<int, const char *>> satirlar)
{
    QVariantList l;
    for (const auto &[id, metin] : satirlar) {
        QVariantMap m;
        m.insert(QStringLiteral("ID"), L(id));
        m.insert(QString::fromLatin1(adAnahtari), s(metin));
        l << m;
    }
    return l;
}

// Entries whose names are Turkish texts of the language files: shown in the chosen language.
QVariantList cevrilenListe(const char *adAnahtari, std::initializer_list<std::pair<int, const char *>> satirlar)
{
    // The Turkish text in the source doubles as the lookup key. Rewording one here cuts it off
    // from its translations, and the new Turkish wording would then be shown in every language
    // that has no entry for it.
    QVariantList l;
    for (const auto &[id, metin] : satirlar) {
        QVariantMap m;
        m.insert(QStringLiteral("ID"), L(id));
        m.insert(QString::fromLatin1(adAnahtari), t(metin));
        l << m;
    }
    return l;
}

// Builds a row with more fields than an ID and a name. If a key is given twice, the later value
// wins.
QVariantMap harita(std::initializer_list<std::pair<const char *, QVariant>> l)
{
    QVariantMap m;
    for (const auto &[k, v] : l)
        m.insert(QString::fromLatin1(k), v);
    return m;
}
} // namespace

// Builds a fresh map on each call, with the texts of the language loaded at that time; the copy
// the application works on is the one held by Static::staticListe. IDs are independent of row
// positions: they may have gaps, run out of order or be negative, so a row has to be found by its
// ID and never by its index.
QMap<QString, QVariantList> StaticVarsayilanlar::staticListe()
{
    QMap<QString, QVariantList> m;

    // Documents, slips and numbering
    {
        QVariantList l;
        // TRCODE alone does not identify a row: 1 stands for a sales order, a purchase invoice, a
        // purchase delivery note and a cash collection, under TYPE 1, 2, 3 and 4. The pair of TYPE
        // and TRCODE is unique. The first four rows, with TRCODE -1, are the general entries of
        // each TYPE.
        const struct { int id, trcode, type; const char *ad; } satirlar[] = {
            {1, -1, 1, "genel_siparis"}, {2, -1, 2, "genel_fatura"}, {3, -1, 3, "genel_irsaliye"},
            {4, -1, 4, "genel_tah_odeme"}, {5, 1, 1, "satis_siparisi"}, {6, 2, 1, "satinalma_siparisi"},
            {7, 8, 2, "toptan_satis_faturasi"}, {8, 7, 2, "perakende_satis_faturasi"},
            {9, 1, 2, "satinalma_faturasi"}, {10, 8, 3, "toptan_satis_irsaliyesi"},
            {11, 7, 3, "perakende_satis_irsaliyesi"}, {12, 1, 3, "satinalma_irsaliyesi"},
            {13, 1, 4, "nakit_tahsilat"}, {14, 2, 4, "nakit_odeme"}, {15, 70, 4, "kredi_tahsilat"},
            {16, 72, 4, "kredi_odeme"}, {17, 61, 4, "cek_tahsilat"}, {18, 62, 4, "senet_tahsilat"},
        };
        for (const auto &x : satirlar)
            l << harita({{"ID", L(x.id)}, {"TRCODE", L(x.trcode)}, {"TYPE", L(x.type)}, {"NAME", d(x.ad)}});
        m.insert(QStringLiteral("LOCAL_NUMARALANDIRMA_TURLERI"), l);
    }
    // Here 1 is sales and 2 is purchases, the reverse of FIYAT_ALIS_SATIS_TURLERI below, so an ID
    // of one list must not be looked up in the other.
    m.insert(QStringLiteral("BELGE_TURLERI"), dilListesi("NAME", {{0, "alis_satis"}, {1, "satis"}, {2, "alis"}}));
    // The IDs are text, including "-1" for all, where the other lists with such a row hold the
    // number -1.
    m.insert(QStringLiteral("BELGE_MODUL_TURLERI"),
             liste("NAME", {{QStringLiteral("-1"), d("tumu")}, {QStringLiteral("FT"), d("fatura")},
                            {QStringLiteral("SFT"), d("siparis")}, {QStringLiteral("IT"), d("irsaliye")},
                            {QStringLiteral("TMT"), d("tahsilat")}}));
    m.insert(QStringLiteral("GONDERILME_TURLERI"),
             dilListesi("NAME", {{-1, "tumu"}, {1, "gonderilenler"}, {0, "gonderilmeyenler"},
                                 {2, "ayni_numarali_fisler"}, {3, "hatali_fisler"}}));
    // There is no ID 3; the shippable state is 4.
    m.insert(QStringLiteral("SIPARIS_TURLERI"),
             dilListesi("NAME", {{-1, "tumu"}, {0, "kullanici_secimli"}, {1, "oneri"}, {2, "sevkedilemez"},
                                 {4, "sevkedilebilir"}}));
    // Unlike SIPARIS_TURLERI this list has no row for all, and 0 is the user's own choice, not an
    // absent value.
    m.insert(QStringLiteral("SIPARIS_REZERVE_TURLERI"),
             dilListesi("NAME", {{0, "kullanici_secimli"}, {1, "rezerve"}, {2, "rezerve_degil"}}));
    m.insert(QStringLiteral("ONAY_DURUM_TURLERI"),
             cevrilenListe("NAME", {{-1, "Tümü"}, {0, "Onay Bekliyor"}, {1, "Onaylanmış"}, {2, "Reddedilmiş"}}));
    m.insert(QStringLiteral("KUR_GUNCELLEME_TURLERI"),
             cevrilenListe("ADI", {{0, "Aynen Kalacak"}, {1, "Kuru Güncellenecek"}}));
    // ID 9 is not used. The second and third description fields take the one key "aciklama" and
    // add a digit, so the language files need no keys of their own for them; that is why the rows
    // go through liste, which accepts finished texts.
    m.insert(QStringLiteral("BELGE_ISLEMI_PARAMETRE_TURLERI"),
             liste("NAME", {{L(2), d("depo")}, {L(3), d("sevk_adresi")}, {L(4), d("doviz")},
                            {L(5), d("ticari_islem_grubu")}, {L(6), d("teslim_sekli")}, {L(7), d("odeme_plani")},
                            {L(8), d("tasiyici_kodu")}, {L(10), d("teslim_tarihi")}, {L(11), d("proje_kodu")},
                            {L(12), d("kur_guncelleme_turleri")}, {L(13), d("belge_numarasi")},
                            {L(14), d("fis_numarasi")}, {L(15), d("aciklama")},
                            {L(16), d("aciklama") + QStringLiteral("2")}, {L(17), d("aciklama") + QStringLiteral("3")},
                            {L(18), d("ozel_kod")}, {L(19), d("musteri_sip_no")}, {L(20), d("suruculer")}}));
    m.insert(QStringLiteral("ISKONTO_ASIM_TURLERI"),
             dilListesi("NAME", {{1, "islem_kisitlansin"}, {2, "onaya_gonderilsin"}, {3, "isleme_devam_edilsin"}}));
    // Only even IDs occur: 0, 2 and 4.
    m.insert(QStringLiteral("DOVIZ_GOSTERIM_TURLERI"),
             dilListesi("NAME", {{0, "yerel_para_birimi"}, {2, "islem_dovizi"}, {4, "fiyatlandirma_dovizi"}}));
    m.insert(QStringLiteral("VARMI_FILTRELENECEK_SUTUNLAR"),
             cevrilenListe("ADI", {{0, "Birim Fiyat"}, {1, "Satır Açıklaması"}}));
    m.insert(QStringLiteral("EXTRE_GOSTERILECEK_SUTUNLAR_LISTE"),
             cevrilenListe("ADI", {{0, "Ürün Kodu"}, {1, "Ürün Adı"}, {2, "Miktar"}, {3, "Birim"}, {4, "Fiyat"},
                                {5, "İndirim"}, {6, "Toplam"}, {7, "Vade tarihi"}, {8, "İndirim oranları"},
                                {9, "Satır Açıklaması"}}));
    {
        // These rows have no "ID"; the slip is identified by "TRCODE". The same five codes and
        // names appear in digerMalzemeFisleriTrCodeListesi, where the code is stored under "ID",
        // so a change to one of them belongs in both places.
        QVariantList l;
        const std::pair<const char *, int> satirlar[] = {
            {"Fire Fişi", 11}, {"Sarf Fişi", 12}, {"Üretimden Giriş Fişi", 13},
            {"Sayım Fazlası Fişi", 50}, {"Sayım Eksiği Fişi", 51},
        };
        for (const auto &[ad, trcode] : satirlar)
            l << harita({{"NAME", t(ad)}, {"TRCODE", L(trcode)}});
        m.insert(QStringLiteral("STOK_FIS_TURLERI"), l);
    }
    m.insert(QStringLiteral("DIGER_MALZEME_FISLERI_FIYAT_TURLERI"),
             cevrilenListe("ADI", {{0, "Fiyatsız"}, {1, "Satınalma fiyatı üzerinden"}, {2, "Satış fiyatı üzerinden"}}));
    m.insert(QStringLiteral("DEPO_TRANSFER_AMBAR_DURUM"), cevrilenListe("ADI", {{-1, "Tümü"}, {0, "Gerçek"}, {1, "Öneri"}}));
    // ID 1 is not used; the codes go from 0 to 2.
    m.insert(QStringLiteral("URETIM_DETAY_TURLERI"),
             dilListesi("NAME", {{0, "giren_urun"}, {2, "ek_urun"}, {3, "yan_urun"}, {4, "ana_urun"}}));
    m.insert(QStringLiteral("MAL_TESLIM_FISI_BARKOD_YAZDIRMA_TURLERI"),
             cevrilenListe("ADI", {{0, "Eklenmesin"}, {1, "Önüne Eklensin"}, {2, "Arkasına Eklensin"}}));

    // Collections, cheques and customer accounts
    m.insert(QStringLiteral("TAHSILAT_TURLERI"),
             dilListesi("NAME", {{-1, "tumu"}, {1, "nakit"}, {2, "cek"}, {3, "senet"}, {4, "kredi"}}));
    // The states run from 1 to 14 without a 0, and -1 selects all of them.
    m.insert(QStringLiteral("CEK_SENET_DURUM_TURLERI"),
             dilListesi("NAME", {{-1, "tumu"}, {1, "portfoyde"}, {2, "ciro_edildi"}, {3, "teminata_verildi"},
                                 {4, "tahsile_verildi"}, {5, "tahsilet_verildi_protestolu"}, {6, "iade_edildi"},
                                 {7, "protesto_edildi"}, {8, "tahsil_edildi"}, {9, "kendi_cekimiz"},
                                 {10, "borc_senedimiz"}, {11, "karsiligi_yok"}, {12, "tahsil_edilemiyor"},
                                 {13, "portfoyde_karsiliksiz"}, {14, "portfoyde_protestolu"}}));
    // "kendi_cekimiz" is 3 here but 9 in CEK_SENET_DURUM_TURLERI: the same text names a kind of
    // paper in one list and a state in the other.
    m.insert(QStringLiteral("CEK_SENET_TURLERI"),
             dilListesi("NAME", {{-1, "tumu"}, {1, "musteri_ceki"}, {2, "musteri_senedi"}, {3, "kendi_cekimiz"},
                                 {4, "kendi_senedimiz"}}));
    m.insert(QStringLiteral("CEK_SENET_CIRO_TURLERI"), dilListesi("NAME", {{0, "ciro_degil"}, {1, "ciro"}}));
    // Two negative IDs with different meanings: -1 is all modules, while -99 is the group of other
    // transactions. A test for "negative" would mix them up.
    m.insert(QStringLiteral("CARI_FIS_MODUL_LIST"),
             cevrilenListe("ADI", {{-1, "Tümü"}, {4, "Fatura"}, {5, "Cari Hesap Fişleri"}, {6, "Çek ve senet işlemleri"},
                                {10, "Kasa işlemleri"}, {-99, "Diğer işlemler"}}));
    {
        QVariantList l;
        // MODUL_NR refers to the IDs of CARI_FIS_MODUL_LIST: the credit card slip 70 belongs to
        // module 5, the three invoices to module 4, and the row for all carries -1 like its
        // counterpart there. A module number changed in one list has to change in the other.
        const struct { int id; const char *ad; int modul; } satirlar[] = {
            {-1, "Tümü", -1}, {70, "Kredi Kartı Fişleri", 5}, {38, "Toptan satış faturası", 4},
            {37, "Perakende satış faturası", 4}, {31, "Satınalma faturası", 4},
        };
        for (const auto &x : satirlar)
            l << harita({{"ID", L(x.id)}, {"ADI", t(x.ad)}, {"MODUL_NR", L(x.modul)}});
        m.insert(QStringLiteral("CARI_FIS_TRCODE_LIST"), l);
    }
    m.insert(QStringLiteral("IPTAL_DURUMU"), cevrilenListe("ADI", {{-1, "Tümü"}, {0, "Gerçek"}, {1, "İptal edilmiş"}}));

    // Customers, visits and routes
    m.insert(QStringLiteral("CARI_TURLERI"),
             dilListesi("NAME", {{1, "alici"}, {2, "satici"}, {3, "alici_satici"}, {4, "grup_sirketi"}}));
    // IDs 1 to 3 agree with CARI_TURLERI, but 0 means all here and the group company, 4, is not
    // offered.
    m.insert(QStringLiteral("MUSTERI_KART_TURLERI"),
             dilListesi("NAME", {{0, "tumu"}, {1, "alici"}, {2, "satici"}, {3, "alici_satici"}}));
    // All is 2 in this list, because 0 and 1 are the two states themselves.
    m.insert(QStringLiteral("MUSTERI_STATU_TURLERI"),
             dilListesi("NAME", {{2, "tumu"}, {0, "kullanilanlar"}, {1, "kullanilmayanlar"}}));
    // The same two states as MUSTERI_STATU_TURLERI, with 0 for in use and 1 for not in use, but
    // all is -1 here instead of 2. A stored filter value therefore cannot be moved between the two
    // lists.
    m.insert(QStringLiteral("MUSTERI_AKTIFLIK"), cevrilenListe("ADI", {{-1, "Tümü"}, {0, "Kullanımda"}, {1, "Kullanım dışı"}}));
    // Odd IDs sort ascending and the even ID after each sorts the same field descending; -1 is the
    // default order. The names are language keys although they are stored under "ADI".
    m.insert(QStringLiteral("MUSTERI_SIRALAMA_TURLERI"),
             dilListesi("ADI", {{-1, "varsayilan_siralama"}, {1, "bakiye_artan"}, {2, "bakiye_azalan"},
                                {3, "unvan_a_z"}, {4, "unvan_z_a"}, {5, "kod_0_9"}, {6, "kod_9_0"}}));
    {
        QVariantList l;
        // The prompt row 0 carries ">" as well, so OPERATOR is filled in every row, but ">" then
        // belongs to both 0 and 1. Whether the user has chosen can be told from the ID alone. The
        // name is a finished QString because the prompt is looked up by its Turkish text and the
        // others by language keys.
        const struct { int id; QString ad; const char *op; } satirlar[] = {
            {0, t("Operator Seçiniz"), ">"}, {1, d("buyuktur"), ">"}, {2, d("buyuk_esittir"), ">="},
            {3, d("kucuktur"), "<"}, {4, d("kucuk_esittir"), "<="}, {5, d("esittir"), "="},
        };
        for (const auto &x : satirlar)
            l << harita({{"ID", L(x.id)}, {"NAME", x.ad}, {"OPERATOR", QString::fromLatin1(x.op)}});
        m.insert(QStringLiteral("ESITLIK_TURLERI"), l);
    }
    {
        QVariantList l;
        // Colours are written as AARRGGBB: 0xFFFB8C00 is opaque with red 251, green 140 and blue
        // 0. fromRgba keeps the alpha byte, so a value written without the leading FF would be
        // invisible.
        const struct { int id; const char *ad; QRgb renk; } satirlar[] = {
            {1, "acik", 0xFFFB8C00}, {2, "beklemede", 0xFFD32F2F}, {3, "kapali", 0xFF1B5E20},
        };
        for (const auto &x : satirlar)
            l << harita({{"ID", L(x.id)}, {"NAME", d(x.ad)}, {"COLOR", QColor::fromRgba(x.renk)}});
        m.insert(QStringLiteral("ZIYARET_DURUM_TURLERI"), l);
    }
    m.insert(QStringLiteral("ZIYARET_TURLERI"), dilListesi("NAME", {{1, "ziyaret"}, {2, "firsat"}, {3, "destek"}}));
    // IDs 2 and 3 equal the interval in weeks, but 4 means once a month and not every fourth week,
    // so the ID cannot be used as a number of weeks throughout.
    m.insert(QStringLiteral("ROTA_HAFTA_TURLERI"),
             cevrilenListe("NAME", {{1, "Her Hafta"}, {2, "(2) Haftada bir"}, {3, "(3) Haftada bir"}, {4, "Ayda bir"}}));
    {
        QVariantList l;
        // The IDs here are text. They are stored exactly as written, underscore included, and only
        // the label beside them is translated.
        const std::pair<const char *, const char *> satirlar[] = {
            {"CODE", "Cari Kodu"}, {"DEFINITION_", "Cari Adı"}, {"SPECODE", "Özel Kod 1"},
            {"SPECODE2", "Özel Kod 2"}, {"SPECODE3", "Özel Kod 3"}, {"SPECODE4", "Özel Kod 4"},
            {"SPECODE5", "Özel Kod 5"}, {"CYPHCODE", "Yetki Kodu"},
        };
        for (const auto &[id, ad] : satirlar)
            l << harita({{"ID", QString::fromLatin1(id)}, {"ADI", t(ad)}});
        m.insert(QStringLiteral("ROTA_SIRALAMA_TURU"), l);
    }
    m.insert(QStringLiteral("CARI_KAYIT_TURLERI"), cevrilenListe("NAME", {{0, "Sistem Bazlı"}, {1, "Kullanıcı Seçimli"}}));

    // Items and prices
    m.insert(QStringLiteral("KDV_TURLERI"), dilListesi("NAME", {{1, "dahil"}, {0, "haric"}}));
    // 1 is purchase and 2 is sale, the other way round from BELGE_TURLERI.
    m.insert(QStringLiteral("FIYAT_ALIS_SATIS_TURLERI"), dilListesi("NAME", {{1, "alis"}, {2, "satis"}}));
    // 0 is yes and 1 is no. This is the reverse of AKTIFLIK_TURLERI_UYARI, GENEL_ONAY_TURLERI and
    // EVET_HAYIR_LISTE, so the value must not be read as a boolean.
    m.insert(QStringLiteral("AKTIFLIK_TURLERI"), dilListesi("NAME", {{0, "evet"}, {1, "hayir"}}));
    // 0 is no and 1 is yes, opposite to AKTIFLIK_TURLERI, with 2 as a third choice that asks for a
    // warning. Swapping the two lists would turn each answer into its opposite.
    m.insert(QStringLiteral("AKTIFLIK_TURLERI_UYARI"), dilListesi("NAME", {{0, "hayir"}, {1, "evet"}, {2, "uyarilsin"}}));
    {
        QVariantList l;
        // ID and VALUE hold the same number, so the ID chosen is directly the value.
        for (int v : {1, 5, 10, 20})
            l << harita({{"ID", L(v)}, {"VALUE", L(v)}});
        m.insert(QStringLiteral("FIYAT_GOSTERIM_TURLERI"), l);
    }

    // Rights, choices and administration
    m.insert(QStringLiteral("YETKI_TURLERI"), dilListesi("NAME", {{1, "yonetici"}, {3, "kullanici_tanimli"}}));
    m.insert(QStringLiteral("GENEL_ONAY_TURLERI"), dilListesi("NAME", {{0, "hayir"}, {1, "evet"}}));
    // The same IDs and meanings as GENEL_ONAY_TURLERI, but with the name under "ADI" and looked up
    // by its Turkish text.
    m.insert(QStringLiteral("EVET_HAYIR_LISTE"), cevrilenListe("ADI", {{0, "Hayır"}, {1, "Evet"}}));
    // Text IDs again. The third name is the second one with "(W)" added, which keeps the two apart
    // on screen without a language key of its own.
    m.insert(QStringLiteral("DINAMIK_QUERY_TURLERI"),
             liste("NAME", {{QStringLiteral("L"), d("listele")}, {QStringLiteral("GL"), d("grup_listesi")},
                            {QStringLiteral("GLW"), d("grup_listesi") + QStringLiteral("(W)")},
                            {QStringLiteral("INSERT"), d("ekle")}}));
    // IDs 4 and 5 share the key "puan"; only the sign added to the name tells them apart.
    m.insert(QStringLiteral("KAMPANYA_TURLERI"),
             liste("NAME", {{L(1), d("indirim")}, {L(2), d("masraf")}, {L(3), d("promosyon")},
                            {L(4), d("puan") + QStringLiteral("(+)")}, {L(5), d("puan") + QStringLiteral("(-)")},
                            {L(6), d("odeme_plani")}}));
    m.insert(QStringLiteral("KAMPANYA_DETAY_TURLERI"), dilListesi("NAME", {{0, "satira"}, {1, "genele"}}));
    m.insert(QStringLiteral("TIGER_KAMPANYA_UYGULAMA_TURLERI"),
             cevrilenListe("ADI", {{1, "Logo Koşulları Uygulansın"}, {2, "V806 Koşulları Uygulansın"},
                                {3, "Rest Servis Uygulasın"}}));
    m.insert(QStringLiteral("OTO_SENK_YAPILACAK_ISLEMLER"), cevrilenListe("NAME", {{1, "Döviz"}}));

    // Service, retail, printing and language
    m.insert(QStringLiteral("LOGO_MODEL_TURLERI"), dilListesi("NAME", {{1, "kobi"}, {2, "tiger_servisi_rest_servis"}}));
    // The order on screen differs from the order of the IDs: 6 stands between 2 and 3. The prompt
    // is an ordinary row with ID 1, so neither 0 nor -1 means "not chosen" here.
    m.insert(QStringLiteral("PERAKENDE_VARSAYILAN_ISLEM_TURLERI"),
             dilListesi("NAME", {{1, "seciniz"}, {2, "yazarkasa"}, {6, "yazarkasa_fatura"}, {3, "fatura"},
                                 {4, "bilgi_fisi"}}));
    m.insert(QStringLiteral("PERAKENDE_SATIS_ELEMANI_TURLERI"),
             dilListesi("NAME", {{1, "seciniz"}, {2, "ekran_acilirken"}, {3, "islem_sonlanirken"}}));
    // "Bluetooth" is a fixed text and is not looked up, while the other three names are language
    // keys. That mixture needs liste instead of dilListesi.
    m.insert(QStringLiteral("YAZICI_TURLERI"),
             liste("NAME", {{L(0), QStringLiteral("Bluetooth")}, {L(1), d("pdf_paylasim")}, {L(2), d("bilgisayar")},
                            {L(3), d("pdf_yazdirma")}}));
    // The names are not looked up, so they read the same in every language.
    m.insert(QStringLiteral("BLUETOOTH_TURLERI"), sabitListe("NAME", {{1, "Serial"}, {2, "Low Energy"}}));
    m.insert(QStringLiteral("YAZDIRMA_SAYFA_TURLERI"),
             sabitListe("NAME", {{0, "Default"}, {1, "A4"}, {2, "A3"}, {3, "Letter"}}));
    m.insert(QStringLiteral("YAZDIRMA_ORIENTATION_TURLERI"),
             sabitListe("NAME", {{0, "Default"}, {1, "Landscape"}, {2, "Portrait"}}));
    m.insert(QStringLiteral("PRINTER_TURLERI"), dilListesi("NAME", {{1, "diger"}, {2, "data_cs"}}));
    // Each language is named in its own language and is not looked up, so users can find theirs
    // whatever language is loaded. The IDs are the short codes that dilDosyasiYukle turns into a
    // file name, for example "de" into assets/i18n/de.json; a code without such a file makes it
    // return false.
    m.insert(QStringLiteral("CULTURE_LIST"),
             liste("NAME", {{QStringLiteral("tr"), s("Türkçe")}, {QStringLiteral("en"), s("English")},
                            {QStringLiteral("de"), s("Deutsch")}, {QStringLiteral("fr"), s("Français")},
                            {QStringLiteral("es"), s("Español")}, {QStringLiteral("ar"), s("عربي")},
                            {QStringLiteral("pt"), s("Português")}, {QStringLiteral("zh"), s("中文")},
                            {QStringLiteral("sq"), s("Shqiptare")}}));

    // Cylinder module
    m.insert(QStringLiteral("ORVIA_STOK_ARAMA_KRITERLERI"),
             QVariantList{harita({{"TUP_STOK_ADI", true}, {"SERI_NO_SANBAK", false}, {"SERI_NO_ENT", false},
                                  {"URETICI_SERI_NO", false}, {"EK_BARKOD", false}})});
    // The only list here with its text under "DURUM". The codes run from 0 to 9 and then jump to
    // 200 for a negative test result.
    m.insert(QStringLiteral("ORVIA_EKLENEMEYEN_TUP_BILGILERI"),
             cevrilenListe("DURUM", {{0, "Belirtilmemiş"}, {1, "Tüp Müşteride"}, {2, "Tüp dolu"},
                                  {3, "Tüpün test tarihi bitmiş"}, {4, "Farklı bir depodan işlem yapılıyor"},
                                  {5, "Tüpe gaz tanımı yapılmamış"}, {6, "Depoda seçilen tüpün dolumu yapılmıyor"},
                                  {7, "Emanet Tüp Girişi"}, {8, "Emanet Tüp Çıkışı"}, {9, "Tüp boş"},
                                  {200, "Test sonucu negatif tüp"}}));
    m.insert(QStringLiteral("ORVIA_LISTE_DURUM_KESINLIK_TURLERI"),
             cevrilenListe("NAME", {{1, "Eklenemeyen Tüp Listesine Eklensin"}, {2, "Listeye Eklensin"}, {3, "İşlem Yapamasın"}}));
    // "İşlem Yapamasın" is 0 here but 3 in ORVIA_LISTE_DURUM_KESINLIK_TURLERI, so the same wording
    // does not mean the same stored value.
    m.insert(QStringLiteral("ORVIA_ISLEM_DURUM_KESINLIK_TURLERI"),
             cevrilenListe("NAME", {{0, "İşlem Yapamasın"}, {1, "İşlem Tamamlansın"}}));
    // Invoice is 1 and delivery note 2 here; konumModulListesi numbers them 2 and 3.
    m.insert(QStringLiteral("ORVIA_KIRA_GONDERIM_TURLERI"), cevrilenListe("NAME", {{1, "Fatura"}, {2, "İrsaliye"}}));
    return m;
}

// A payment has the negative ID of the matching collection: cash is 1 and -1, credit 4 and -4.
// Cheques and notes, 2 and 3, occur as collections only. Without the sign the IDs match those of
// TAHSILAT_TURLERI, so the absolute value gives the means of payment and the sign the direction.
QVariantList StaticVarsayilanlar::tahsilatOdemeListesi()
{
    // The opaque theme colour, worked out once and shared by both cash rows.
    const QColor tema = Static::renkGetir();
    const struct { int id; const char *ad; const char *kisaltma; const char *ikon; QColor renk; } satirlar[] = {
        {1, "Nakit tahsilat", "nakit", "money", tema},
        {-1, "Nakit ödeme", "nakit", "money", tema},
        {2, "Çek tahsilat", "cek", "description", QColor(0xFF, 0x98, 0x00)},
        {3, "Senet tahsilat", "senet", "description_outlined", QColor(0x9C, 0x27, 0xB0)},
        {4, "Kredi tahsilat", "kredi", "credit_card", QColor(0x4C, 0xAF, 0x50)},
        {-4, "Kredi ödeme", "kredi", "credit_card", QColor(0x4C, 0xAF, 0x50)},
    };
    QVariantList l;
    // ADI is looked up by its Turkish text and KISALTMA by a language key, so both follow the
    // language. ICON is an identifier and stays as written.
    for (const auto &x : satirlar)
        l << harita({{"ID", L(x.id)}, {"ADI", t(x.ad)}, {"KISALTMA", d(x.kisaltma)},
                     {"ICON", QString::fromLatin1(x.ikon)}, {"RENK", x.renk}});
    return l;
}

QVariantList StaticVarsayilanlar::digerMalzemeFisleriTrCodeListesi()
{
    // The slip code itself is the ID. Codes 14 and 25 are offered here but are absent from
    // STOK_FIS_TURLERI.
    return cevrilenListe("ADI", {{11, "Fire Fişi"}, {12, "Sarf Fişi"}, {13, "Üretimden Giriş Fişi"}, {14, "Devir Fişi"},
                              {25, "Ambar Fişi"}, {50, "Sayım Fazlası Fişi"}, {51, "Sayım Eksiği Fişi"}});
}

QVariantList StaticVarsayilanlar::konumModulListesi()
{
    // The quotation comes first on screen although its ID is 4. In LOCAL_NUMARALANDIRMA_TURLERI a
    // TYPE of 4 means collections and payments, so only 1 to 3 agree between the two numberings.
    return cevrilenListe("NAME", {{4, "Teklif"}, {1, "Sipariş"}, {2, "Fatura"}, {3, "İrsaliye"}, {5, "Tahsilat"}, {6, "Ödeme"}});
}

// Holds no translated text, which is why dilDosyasiYukle does not need to rebuild it after a
// change of language.
QVariantMap StaticVarsayilanlar::varsayilanSonrakiAsamaJson()
{
    // Each step is wrapped in a list of one map, so a reader has to take the first element before
    // its fields. asama(12, 1, 2) gives one map with oncelik 1, id 12, doluluk_durumu 1 and
    // giris_cikis 2.
    auto asama = [](int id, int doluluk, int giris) {
        return QVariantList{harita({{"oncelik", L(1)}, {"id", L(id)}, {"doluluk_durumu", L(doluluk)},
                                    {"giris_cikis", L(giris)}})};
    };
    QVariantMap m;
    m.insert(QStringLiteral("DT"), asama(6, 0, 2));
    m.insert(QStringLiteral("MU"), asama(8, 0, 2));
    m.insert(QStringLiteral("DLM"), asama(12, 1, 2));
    m.insert(QStringLiteral("BKM"), asama(14, 0, 3));
    return m;
}

// Keys are matched exactly, prefix included: "train" gives "cabin_rounded", while "fa fa-train"
// gives "train". Several keys may share a glyph, as "fa fa-truck" and "fa fa-train" do, so the map
// cannot be read backwards.
QMap<QString, QString> StaticVarsayilanlar::myIcons()
{
    const std::pair<const char *, const char *> satirlar[] = {
        {"fa fa-map", "map"}, {"fa fa-percent", "auto_fix_high"}, {"contacts", "supervised_user_circle"},
        {"barcode", "production_quantity_limits"}, {"settings", "settings"}, {"train", "cabin_rounded"},
        {"sync", "sync"}, {"rota", "alt_route"}, {"paper", "document_scanner"},
        {"ios-paper-outline", "document_scanner_outlined"}, {"card", "document_scanner_rounded"},
        {"people", "approval"}, {"cash", "payment"}, {"pie", "pie_chart"}, {"navigate", "navigation"},
        {"cart", "shopping_basket_outlined"}, {"basket", "shopping_basket"},
        {"fa fa-check-circle", "check_circle"}, {"fa fa-check-circle-o", "check_circle_outline"},
        {"fa fa-arrow-circle-right", "play_circle_fill_rounded"},
        {"fa fa-arrow-circle-o-right", "play_circle_outline_rounded"}, {"cog", "security"}, {"cikis", "logout"},
        {"numaralandirma", "format_list_numbered_rounded"}, {"bulb", "bubble_chart"},
        {"fa fa-train", "train"}, {"construct", "construction"}, {"bildirim", "notifications_active_outlined"},
        {"moon", "wysiwyg_rounded"}, {"fa fa-fire-extinguisher", "fire_extinguisher"},
        {"fa fa-exchange", "compare_arrows"}, {"fa fa-truck", "train"},
        {"fa fa-battery-three-quarters", "battery_charging_full"}, {"fa fa-recycle", "recycling"},
        {"fa fa-pie-chart", "pie_chart"}, {"fa fa-money", "money"}, {"fa fa-file-text-o", "text_snippet"},
        {"fa fa-info", "info"}, {"fa fa-cube", "group_work_rounded"}, {"fa fa-bars", "blur_linear_sharp"},
        {"fa fa-watch", "watch_later_outlined"}, {"fa fa-talep", "read_more"},
        {"fa fa-add-user", "personal_injury_outlined"}, {"fa fa-tube-test", "troubleshoot_rounded"},
        {"error", "error"}, {"fa fa-teklif", "pending_actions"}, {"calendar", "calendar_month_sharp"},
    };
    // The map sorts by key, so the order of the table has no effect; if a key were entered twice,
    // the later row would win.
    QMap<QString, QString> m;
    for (const auto &[k, v] : satirlar)
        m.insert(QString::fromLatin1(k), QString::fromLatin1(v));
    return m;
}
