// Built-in company settings: what holds for every user and device of one company.
#include "KurulumAyarlari.h"
#include "StaticVarsayilanlar.h"

namespace {
using L = qlonglong;

// Builds a nested settings map. Keys are read as Latin-1, so they must stay plain ASCII: a UTF-8
// "Ü" would turn into two characters. A key given twice keeps its last value, and the map sorts by
// key, so the written order is lost.
QVariantMap harita(std::initializer_list<std::pair<const char *, QVariant>> l)
{
    QVariantMap m;
    for (const auto &[k, v] : l)
        m.insert(QString::fromLatin1(k), v);
    return m;
}

// An empty text that is not null, unlike QString(), for settings that have no built-in value.
QString bos() { return QStringLiteral(""); }

// Wraps one sentence into a message of three lines, each indented by six spaces: the greeting, the
// sentence, and a last line holding only the indent. For "X" the result is "      Sayın
// #CariAdi#;\n      X\n      ". Names between # signs stay in the text for the code that fills the
// template, so renaming one here must be matched there.
QString sablon(const QString &cumle)
{
    const QString on = QStringLiteral("      ");
    return on + QStringLiteral("Sayın #CariAdi#;") + QLatin1Char('\n') + on + cumle + QLatin1Char('\n') + on;
}

// Widens each int to qlonglong, so that numbers in lists have the same variant type as the single
// numbers of the table.
QVariantList tamsayilar(std::initializer_list<int> l)
{
    QVariantList v;
    for (int i : l)
        v << L(i);
    return v;
}

// The single source of both the default values and their order. It is a list of pairs because a
// QVariantMap would sort the names. Each call builds it anew and reads the installation settings
// again, so a caller that needs it often should keep the result.
QList<std::pair<QString, QVariant>> tablo()
{
    // The three rules sit in a list and keep this order. DEGER is a text and BOLUM a number, so
    // code that compares DEGER with digits cut from a barcode must compare texts or convert first.
    const QVariantMap terazi = harita({
        {"TERAZI_DURUMU", L(0)},
        {"BARKOD_UZUNLUK", L(13)},
        {"BARKOD_ISLEMLERI", QVariantList{
             harita({{"DEGER", QStringLiteral("27")}, {"BOLUM", L(1000)}}),
             harita({{"DEGER", QStringLiteral("28")}, {"BOLUM", L(1000)}}),
             harita({{"DEGER", QStringLiteral("29")}, {"BOLUM", L(1)}}),
         }},
    });
    // Blank keys are still entered, so a lookup finds a text and not an invalid variant.
    const QVariantMap haritaAyarlari = harita({
        {"GM_JAVASCRIPT_API_KEY", bos()}, {"GM_ANDROID_API_KEY", bos()}, {"GM_IOS_API_KEY", bos()},
        {"YM_JAVASCRIPT_API_KEY", bos()}, {"YM_ANDROID_API_KEY", bos()}, {"YM_IOS_API_KEY", bos()},
        {"HERE_JAVASCRIPT_API_KEY", bos()},
    });
    // Tracking starts switched off and with no users listed; the interval and type are filled in
    // already, so they have values once it is switched on.
    const QVariantMap konum = harita({
        {"KONUM_TAKIBI", false},
        {"KONUM_TAKIBI_KULLANICILAR", QVariantList()},
        {"KONUM_TAKIBI_ZAMAN_ARALIGI", L(5)},
        {"KONUM_TAKIBI_TURU", L(1)},
    });
    // The address points at the machine the program itself runs on, so a service on another host
    // needs its own setting. The user name and password come from the installation settings each
    // time the table is built.
    const QVariantMap rest = harita({
        {"SERVIS_ADRESI", QStringLiteral("http://localhost:32001")},
        {"LOGO_KULLANICI_ADI", KurulumAyarlari::deger(QStringLiteral("REST_LOGO_KULLANICI_ADI"))},
        {"LOGO_SIFRE", KurulumAyarlari::deger(QStringLiteral("REST_LOGO_SIFRE"))},
        {"CLIENT_ID", bos()},
        {"CLIENT_SECRET", bos()},
        {"KDV_MUAFIYET_KODU", bos()},
        {"KAMPANYA_UYGULAMA_TURU", L(2)},
    });
    // Cash and credit have an entry for both collection and payment, cheques and notes for
    // collection only. A lookup for a cheque payment therefore finds no value, not a 0.
    const QVariantMap gonderim = harita({
        {"NAKIT_TAHSILAT", L(1)}, {"NAKIT_ODEME", L(1)}, {"KREDI_TAHSILAT", L(1)},
        {"KREDI_ODEME", L(1)}, {"CEK_TAHSILAT", L(1)}, {"SENET_TAHSILAT", L(1)},
    });
    const QVariantMap uretim = harita({
        {"HAMMADDE_DEPOSU", L(0)}, {"URETIMDEN_GIRIS_DEPOSU", L(0)},
        {"FIYAT_ATAMASI", L(0)}, {"FIYAT_HESAPLAMA_TURU", L(0)},
    });
    // These switches belong to the general product search. The map returned by orviaAyarlari holds
    // a key of the same name with other fields, so the two cannot be exchanged.
    const QVariantMap arama = harita({
        {"ADI", true}, {"BARKOD", true}, {"KODU", true}, {"MIKTAR_KATSAYI", false},
        {"SERI_VARYANT_ARAMA", false}, {"SERILOT_ARAMA_AKTIFLIK", false}, {"BULUNAMAZSA_URUN_EKLE", true},
    });
    // Each template knows only its own placeholders besides the customer name: #FisNo#, for
    // example, occurs only in the open invoice text, and both balance texts use #Tutar# alone. The
    // due date text writes TL after every amount while the others do not, so a filled-in amount
    // that already carries a currency would show it twice there.
    const QVariantMap firma = harita({
        {"FIRMA_TEL", bos()}, {"FIRMA_EPOSTA", bos()}, {"FIRMA_WEB_ADRES", bos()},
        {"FIRMA_IBAN_BILGI", bos()}, {"FIRMA_LOGO", bos()},
        {"CARI_HAREKET_BILDIRIM_SABLONU",
         sablon(QStringLiteral("#Tarih#'li #IslemNo# numaralı #IslemTipi# -  #Tutar# tutarında işleminiz cari hesap kayıtlarınıza işlenmiştir."))},
        {"KAPANMAYAN_FATURA_BILDIRIM_SABLONU",
         sablon(QStringLiteral("#FisNo# fiş numaralı işleminizden kalan #Tutar# tutarında borcunuz bulunmaktadır. En kısa süre içerisinde bizimle iletişime geçmeniz rica olunur."))},
        {"VADE_BILDIRIM_SABLONU",
         sablon(QStringLiteral("Borç bakiyeniz #Tutar# TL'dir. Günü geçen tutar #GunuGecenTutar# TL'dir. Vadesi gelmeyen tutar #GunuGelmeyenTutar# TL'dir."))},
        {"BORC_BAKIYE_BILDIRIM_SABLONU", sablon(QStringLiteral("#Tutar# tutarında borcunuz bulunmaktadır."))},
        {"ALACAK_BAKIYE_BILDIRIM_SABLONU", sablon(QStringLiteral("#Tutar# tutarında alacağınız bulunmaktadır."))},
    });
    const QVariantMap edevlet = harita({
        {"KULLANICI_ADI", bos()},
        {"SIFRE", bos()},
        {"SERVIS_ADRESI", KurulumAyarlari::deger(QStringLiteral("EDEVLET_SERVIS_ADRESI"))},
    });

    // Names the pair type outright, since the braced list below needs pairs of QString and
    // QVariant and the arguments are a char pointer and varying value types. The value is taken by
    // copy and moved on, which spares a second copy of the nested maps.
    auto k = [](const char *a, QVariant v) { return std::pair<QString, QVariant>(QString::fromLatin1(a), std::move(v)); };
    // The order of these rows is what sistemAyarlariSirasi returns, so moving a row changes that
    // result. Names must be unique: a repeated one would appear twice in the order but once in the
    // map, with the later value. Types matter as well: some settings that read like switches, such
    // as FIS_TARIHLERINI_SUNUCUDAN_AL, hold a number and not a bool. The mail days are spelled
    // without Turkish letters ("Sali", "Carsamba"), so they do not equal the properly spelled day
    // names.
    return {
        k("BELGE_KAYDETMEDEN_YAZDIRMA", true),
        k("YAZDIRMA_ISLEMI_ONCESI_IMZA_KONTROLU", false),
        k("TAHSILAT_UST_BILGI", bos()),
        k("MUSTERI_RAPOR_UST_BILGI", bos()),
        k("URUN_KATALOG_UST_BILGI", bos()),
        k("KAGIT_FATURAYA_IZIN_VERME", false),
        k("MUSTERI_EKRANINDA_VADE_GECEN_BAKIYE_GOSTER", true),
        k("PERAKENDE_YETKI_PENCERESI", false),
        k("LOGO_GITMEYEN_BELGELERI_SILME", true),
        k("SEVKIYATTA_URUN_SECIMI", false),
        k("ZORUNLU_FIS_NUMARASI", false),
        k("TAHSILAT_BORC_KAPAMA_KONTROLU", false),
        k("ALIS_SATIS_FIYAT_LIMIT", L(20)),
        k("RAPOR_ONDALIK_HANE_SAYISI", L(2)),
        k("ONDALIK_HANE_SAYISI", L(2)),
        k("GELISMIS_ROTA_KULLAN", false),
        k("PERAKENDE_EKRANI_ANA_BIRIM_AKTIFLIK", true),
        k("PERAKENDE_FIAYTLARDA_ONTANIMLI_CARI_OZEL_KODUNU_DIKKATE_AL", false),
        k("OTOMATIK_FIS_NO_GETIR", true),
        k("OTOMATIK_FIS_NO_GETIR_YERELDEN_OKUSUN", false),
        k("OTOMATIK_FIS_NO_GETIR_YEREL", false),
        k("FIYAT_INDIRIMI_YUZDE_OLARAK_YANSIT", false),
        k("GENEL_ISKONTO_SATIR_BAZLI_YANSIT", false),
        k("YANDEX_MAIL", bos()),
        k("YANDEX_MAIL_SIFRE", bos()),
        k("SMTP_ADRES", KurulumAyarlari::deger(QStringLiteral("SMTP_ADRES"))),
        k("SMTP_PORT", L(587)),
        k("ENABLE_SSL", true),
        k("CRM_GUN_SONU_MAIL_GONDEREBILSIN", false),
        k("CRM_GUN_SONU_MAIL_GUNLERI", QVariantList{QStringLiteral("Pazartesi"), QStringLiteral("Sali"),
                                                    QStringLiteral("Carsamba"), QStringLiteral("Persembe"),
                                                    QStringLiteral("Cuma")}),
        k("CRM_GUN_SONU_MAIL_SAAT", L(23)),
        k("CRM_GUN_SONU_MAIL_DAKIKA", L(10)),
        k("TELSAM_GONDERICI_BILGI", bos()),
        k("TELSAM_KULLANICI_ADI", bos()),
        k("TELSAM_SIFRE", bos()),
        k("PERAKENDE_DOVIZLI_ISLEM_PENCERESI", false),
        k("STOK_ANA_BIRIM_AKTIFLIK", true),
        k("ZORUNLU_BELGE_ISLEMI_PARAMETRELERI", QVariantList()),
        k("SECILEN_BELGE_ISLEMI_PARAMETRELERI", QVariantList()),
        k("SOZLESME_KONTROL", false),
        k("SIFRELEME_KULLAN", false),
        k("CARI_KOD_ONEK", bos()),
        k("CARI_KOD_GETIRIRKEN_YETKI_KODU_FILTRESI", L(0)),
        k("TERAZI_AYAR", terazi),
        k("PESIN_SATIS_CARISI", L(-1)),
        k("MUSTERI_AKTIFLIK_KAYIT", L(0)),
        k("ARKA_PLANDA_CALIS", false),
        k("SSL_KULLAN", false),
        k("HARITA_AYARLARI", haritaAyarlari),
        k("KONUM_AYARLARI", konum),
        k("LOGO_MODEL", L(1)),
        k("REST_SERVIS_AYARLARI", rest),
        k("PESIN_SATIS_CARILERI", QVariantList()),
        k("PERAKENDE_VARSAYILAN_ISLEM", L(1)),
        k("SATIS_ELEMANI_SECIM_TURU", L(1)),
        k("SON_ISLEMLERDE_GUNCEL_FIYAT_GETIR", true),
        k("SATIS_ELEMANI_SIFRE_SOR", false),
        k("RISK_KONTROL_DURUMU", false),
        k("RISK_KONTROL_BAKIYE_UZERINDEN", false),
        k("VADE_KONTROL_DURUMU", true),
        k("E_FATURA_TURU", L(0)),
        k("E_IRSALIYE_TURU", L(0)),
        k("PERAKENDE_2_EKRAN_AKTIFLIK", false),
        k("DOVIZ_ALIS_FOREX", L(1)),
        k("DOVIZ_SATIS_FOREX", L(2)),
        k("EFEKTIF_ALIS", L(3)),
        k("EFEKTIF_SATIS", L(4)),
        k("TAHSILAT_ODEME_GONDERIM_SEKLI", gonderim),
        k("E_ADISYON_API_SERVIS_ADRESI", KurulumAyarlari::deger(QStringLiteral("E_ADISYON_API_SERVIS_ADRESI"))),
        k("E_ADISYON_API_KULLANICI_ADI", bos()),
        k("E_ADISYON_API_SIFRE", bos()),
        k("ORVIA_AYARLARI", StaticVarsayilanlar::orviaAyarlari()),
        k("EXTRE_UST_BILGI", bos()),
        k("CRM_RAPOR_UST_BILGI", bos()),
        k("EXTRE_GOSTERILECEK_SUTUNLAR", tamsayilar({0, 1, 2, 3, 4, 5, 6})),
        k("ISLEM_DOVIZ_TURU", L(0)),
        k("LINEEXCTYP", L(0)),
        k("PER_SON_ISLEM_DOGRULUK_KONTROL", false),
        k("PERAKENDE_FIYATI_OLMAYAN_URUNLER_LISTEYE_EKLEME_DURUMU", L(0)),
        k("FIS_TARIHLERINI_SUNUCUDAN_AL", L(1)),
        k("YAZARKASA_FIS_UST_LIMIT", L(2000)),
        k("YAZARKASA_MESAJI", QStringLiteral("Teşekkürler")),
        k("DIGER_MALZEME_FISLERI_BIRIM_FIYAT", L(0)),
        k("URETIM_AYAR", uretim),
        k("ROTA_SIRALAMA_TURU", QStringLiteral("CODE")),
        k("VARMI_FILTRELENECEK_SUTUNLAR", QVariantList()),
        k("SATISTA_STOK_GUNCELLENSIN", false),
        k("OTO_SENK_YAPILACAK_ISLEMLER", QVariantList()),
        k("PERAKENDE_OTOMATIK_FIS_NO_GETIR", false),
        k("ARAMA_PARAMETRELERINI_KISITLA", false),
        k("ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR", arama),
        k("CEK_SENET_TOLERANS_GUN_SAYISI", L(0)),
        k("CEK_SENET_VADE_KONTROLU", false),
        k("KULLANICI_CIHAZ_KONTROLU", false),
        k("FIRMA_BILGILERI", firma),
        k("SIFIRLAMADA_BELGE_VARSA_DURDUR", true),
        k("KATALOG_TASARIM", bos()),
        k("EDEVLET_AYARLARI", edevlet),
        k("OTOMATIK_KAMPANYA_KONTROLU", false),
        k("SADECE_ANA_BIRIM_GELSIN", false),
        k("CHANGED_DEFAULT_SETTINGS", QVariantList()),
    };
}
} // namespace

// Returns a fresh map each time, so a caller may change it, for instance by laying stored settings
// over it in place, without touching the defaults others get.
QVariantMap StaticVarsayilanlar::sistemAyarlari()
{
    QVariantMap m;
    for (const auto &[k, v] : tablo())
        m.insert(k, v);
    return m;
}

// Gives the top-level names in table order, from BELGE_KAYDETMEDEN_YAZDIRMA to
// CHANGED_DEFAULT_SETTINGS; keys inside nested maps such as TERAZI_AYAR are not included. The map
// from sistemAyarlari is sorted by name, so code that needs the written order has to walk this
// list and look each value up.
QStringList StaticVarsayilanlar::sistemAyarlariSirasi()
{
    QStringList l;
    for (const auto &p : tablo())
        l << p.first;
    return l;
}

// Defaults of the ORVIA_AYARLARI entry, which the table takes from here, so a change shows up in
// both. Kept as a function of its own, it can also be asked for without building the whole table.
QVariantMap StaticVarsayilanlar::orviaAyarlari()
{
    QVariantList tts;
    // The written order becomes the order of the list: 100 to 103 first, then 1 to 15, then 200.
    // An entry must be found by its ID, not by its position: ID 1 is the fifth element.
    const std::pair<int, const char *> satirlar[] = {
        {100, "Dolu Tüp Girişi"}, {101, "Boş Tüp Giriş"}, {102, "Dolu Tüp Çıkışı"}, {103, "Boş Tüp Çıkışı"},
        {1, "Tüp müşteride"}, {2, "Tüp dolu"}, {3, "Tüpün test tarihi bitmiş"},
        {4, "Farklı bir depodan işlem yapılıyor"}, {5, "Tüpe gaz tanımı yapılmamış"},
        {6, "Depoda seçilen tüpün dolumu yapılmıyor"}, {7, "Emanet tüp girişi"}, {8, "Emanet tüp çıkışı"},
        {9, "Tüp boş"}, {10, "Ent. firmasında tüp bulunamadı"}, {11, "Eslestirilecek stok bulunamadı"},
        {12, "Değişim tüpü ekleme hatası"}, {13, "Firma ent. bilgileri bulunamadı"}, {14, "Üç hane"},
        {15, "Tüp bulunamadı"}, {200, "Test sonucu negatif tüp"},
    };
    // The texts hold Turkish letters and are read as UTF-8, unlike the ASCII keys. The pair {9,
    // "Tüp boş"} becomes ID 9, ADI "Tüp boş" and AKTIF true; every entry starts out active.
    for (const auto &[id, ad] : satirlar)
        tts << harita({{"ID", L(id)}, {"ADI", QString::fromUtf8(ad)}, {"AKTIF", true}});

    // Three names here also exist at the top level of the table: OTOMATIK_KAMPANYA_KONTROLU,
    // ARAMA_PARAMETRELERINI_KISITLA and ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR. They are
    // separate settings, so a reader must take them from the right map. The keys ending in
    // EKLEME_DURUMU hold 1 or 2 and not a bool, and the same ending under MU_, DT_ and DLM_ is set
    // separately for each prefix.
    return harita({
        {"TUP_LISTESINI_GOREBILSIN", true},
        {"PERSONEL_SIFIRLAMA_SIFRESI", bos()},
        {"DOLUMDA_OTOMATIK_RAMPA_SECIMI", false},
        {"MAL_TESLIM_FISI_BARKOD_EKLEME", L(0)},
        {"DOLUMDAN_OTO_URETIM_FISI", false},
        {"LPG_PROPAN_ARAMA_DETAYI_P", false},
        {"OTOMATIK_KAMPANYA_KONTROLU", false},
        {"GORUNTULEME_PARAMETRELERI", harita({{"ISLETME_BASINCI", false}, {"TEST_BASINCI", false},
                                              {"URETIM_TARIHI", false}, {"SON_TEST_TARIHI", false}})},
        {"SANBAK_KULLANICI_ADI", bos()},
        {"SANBAK_SIFRE", bos()},
        {"EMANET_TUP_DURUMLARI", QVariantList()},
        {"MU_EMANET_TUP_EKLEME_DURUMU", L(1)},
        {"MU_EMANET_TUP_EKLEME_DURUMU_DEGISIM", L(2)},
        {"MU_FARKLI_DEPO_EKLEME_DURUMU", L(1)},
        {"MU_GTT_BITMIS_EKLEME_DURUMU", L(2)},
        {"MU_BOS_TUP_CIKISI_EKLEME_DURUMU", L(2)},
        {"DT_FARKLI_DEPO_EKLEME_DURUMU", L(1)},
        {"DT_MUSTERIDEKI_TUP_EKLEME_DURUMU", L(1)},
        {"DLM_FARKLI_DEPO_EKLEME_DURUMU", L(1)},
        {"DLM_MUSTERIDEKI_TUP_EKLEME_DURUMU", L(1)},
        {"FIYATSIZ_GAZLAR_VARKEN_ISLEMI_TAMAMLAMA_DURUMU", L(0)},
        {"KIRA_GONDERIM_SEKLI", L(1)},
        {"TTS_LISTESI", tts},
        {"DOLUM_CARILERI", QVariantList()},
        {"DEGISIM_TUPUNDE_TUP_DURUMU_PASIFE_CEKILECEK_CARILER", QVariantList()},
        {"DG_ISTISNA_CARILER", QVariantList()},
        {"SIFRE_SORULACAK_ISLEMLER", QVariantList()},
        {"ARAMA_PARAMETRELERINI_KISITLA", false},
        {"ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR",
         harita({{"TUP_STOK_ADI", true}, {"SERI_NO_SANBAK", false}, {"SERI_NO_ENT", false},
                 {"URETICI_SERI_NO", false}, {"EK_BARKOD", false}, {"BOS_ARAMA_YAPAMASIN", true}})},
        {"TUP_EKLEMEDEN_ONCE_HAREKET_SECILEBILSIN", false},
        {"MTM_TUP_ADI_GELSIN", false},
        {"MTM_TUP_SAHIBI_GELSIN", false},
    });
}
