/*
 * Holds the rules behind the company settings page: which rows exist, which of them a search
 * leaves visible, how a stored value reads as a switch, and what each edit stores. The rows are
 * static tables, while values live in the map returned by Static::ayarlarJsonSistem(), so the
 * state object keeps no copy of a setting. Reads go through deger() and edits through yaz(), both
 * taking a "KEY" or "GROUP.KEY" path; edits of flagged rows then add their key to
 * CHANGED_DEFAULT_SETTINGS. A download fills that map first, and the default customer's card is
 * looked up from it afterwards.
 */
#include "AyarSistemPageState.h"

#include "AyarBelgeleri.h"
#include "BllAyarlar.h"
#include "KavDil.h"
#include "KavDiyalog.h"
#include "KavMetin.h"
#include "KwDialogs.h"
#include "KwKaydedilmemis.h"
#include "Static.h"

#include <QDebug>
#include <QLocale>
#include <QSet>

namespace {

using T = AyarSatirTuru;
using K = AnahtarKurali;

// Builds a row with its four basic fields; everything else keeps the struct's defaults (plain
// boolean rule, no password, no change record, "ID"/"NAME" item fields). The helpers below take a
// row by value and return it altered, so they nest in any order: sayfali(kural(r(...), k), "Page")
// sets both the rule and the page.
AyarSatiri r(int no, const char *anahtar, T tur, const char *etiket)
{
    AyarSatiri s;
    s.no = no;
    s.anahtar = L(anahtar);
    s.tur = tur;
    s.etiket = L(etiket);
    return s;
}

// Needed only where a switch is not a plain true/false. The rule governs reading in acik() and the
// stored type in cevir(), so changing it for a row changes what is written for that key.
AyarSatiri kural(AyarSatiri s, K k)
{
    s.kural = k;
    return s;
}

// The flag makes every edit function that takes a row call changedSetting(). A key flagged here
// belongs in kayitliDegisiklikler() as well, because the two lists are separate.
AyarSatiri kayitli(AyarSatiri s)
{
    s.degisiklikKaydi = true;
    return s;
}

AyarSatiri sifreli(AyarSatiri s)
{
    s.sifre = true;
    return s;
}

// For option lists whose items do not use "ID" and "NAME". The names must match the fields of the
// maps that secenekler() returns for the row, for example "DovizTipi" and "DovizAdi" for row 32.
AyarSatiri alanlar(AyarSatiri s, const char *id, const char *metin)
{
    s.idAlani = L(id);
    s.metinAlani = L(metin);
    return s;
}

AyarSatiri sayfali(AyarSatiri s, const char *sayfa)
{
    s.sayfa = L(sayfa);
    return s;
}

// Gives fixed choices the same shape as the lists from Static, so widgets treat both alike. The
// text is translated on each call, so it follows the language in force at that moment; the id is
// stored as qint64.
QVariantList sabitSecenekler(std::initializer_list<std::pair<int, const char *>> l)
{
    QVariantList sonuc;
    for (const auto &[id, metin] : l)
        sonuc << QVariantMap { { QStringLiteral("ID"), qint64(id) }, { QStringLiteral("NAME"), Static::getLangData(L(metin)) } };
    return sonuc;
}

// Succeeds for anything QVariant can turn into an integer, so the text "2" counts as 2, and a
// boolean true counts as 1. On failure the target keeps its earlier value, so callers test the
// result before using it. A null target only asks whether the conversion works.
bool tamSayi(const QVariant &d, qint64 *sonuc)
{
    bool tamam = false;
    const qint64 v = d.toLongLong(&tamam);
    if (tamam && sonuc)
        *sonuc = v;
    return tamam;
}

// Compares the whole dotted path, so a nested password has to be listed as "GROUP.KEY"; the bare
// inner name would not match.
bool sifreYolu(const QString &yol)
{
    return AyarBelgeleri::sifreAnahtarlari().contains(yol);
}

// Flattens a value into searchable text by calling itself for maps and lists. The path travels
// along so that password keys are recognised at each depth: with the path "G", a map holding A = 5
// and B = true becomes "{A: 5, B: true}", and if "G.B" is a password path it becomes "{A: 5, B:
// }".
QString metneYaz(const QString &yol, const QVariant &d)
{
    switch (d.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return QStringLiteral("null");
    case QMetaType::Bool:
        return d.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits are enough to tell any two doubles apart, and the 'g'
        // format drops trailing zeros: 3.0 reads "3" and 2.5 reads "2.5".
        return QString::number(d.toDouble(), 'g', 17);
    case QMetaType::QVariantMap: {
        const QVariantMap m = d.toMap();
        QStringList parcalar;
        for (auto it = m.constBegin(); it != m.constEnd(); ++it) {
            const QString alt = yol.isEmpty() ? it.key() : yol + QLatin1Char('.') + it.key();
            // A password's name still matches, its value never does.
            QString parca = it.key() + QStringLiteral(": ");
            if (!sifreYolu(alt))
                parca += metneYaz(alt, it.value());
            parcalar << parca;
        }
        return QLatin1Char('{') + parcalar.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QStringList parcalar;
        // Elements keep the path of their list, without an index, so a map inside the list "G"
        // still has its keys checked as "G.KEY".
        for (const QVariant &v : d.toList())
            parcalar << metneYaz(yol, v);
        return QLatin1Char('[') + parcalar.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    default:
        return d.toString();
    }
}

} // namespace

// The document-parameter kinds are copied once, at construction. Row 29 picks from this copy,
// while row 28 reads the shared list on each call, so a later change of the shared list reaches
// only row 28.
AyarSistemPageState::AyarSistemPageState()
    : m_dialogs(std::make_unique<KwDialogs>())
    , belgeParametreTurleri(Static::staticListe().value(QStringLiteral("BELGE_ISLEMI_PARAMETRE_TURLERI")))
{
}

// Defined here because the header only forward-declares KwDialogs, and unique_ptr needs the
// complete type to delete it.
AyarSistemPageState::~AyarSistemPageState() = default;

// Built on the first call and unchanged afterwards, so references and pointers into it stay valid
// until the program ends. The row number is more than a position: secenekler() selects the options
// by it and satir() searches for it, so renumbering a row means changing those uses too. Captions
// are stored untranslated, which lets gorunur() compare them in the current language. Keys have at
// most one dot, the depth yaz() can write.
const QList<AyarSatiri> &AyarSistemPageState::satirlar()
{
    static const QList<AyarSatiri> l {
        // customer, costing and slip numbers
        r(1, "PESIN_SATIS_CARISI", T::Cari, "on_tanimli_cari"),
        alanlar(r(2, "MUSTERI_AKTIFLIK_KAYIT", T::Secim, "cari_kayit_secenegi"), "ID", "ADI"),
        r(3, "URETIM_AYAR.FIYAT_ATAMASI", T::Secim, "Stok Fişlerine Atanacak Maliyet Türü"),
        r(4, "URETIM_AYAR.FIYAT_HESAPLAMA_TURU", T::Secim, "Ön Maliyet Hesaplama Fiyat Türü"),
        r(5, "CARI_KOD_ONEK", T::Metin, "Cari kayıt ön eki"),
        kural(r(6, "CARI_KOD_GETIRIRKEN_YETKI_KODU_FILTRESI", T::Anahtar, "Cari kodu getirirken yetki kodunu dikkate al"),
            K::BirSifir),
        alanlar(r(7, "ROTA_SIRALAMA_TURU", T::Secim, "Rota Sıralama Türü"), "ID", "ADI"),
        kayitli(r(8, "OTOMATIK_FIS_NO_GETIR", T::Anahtar, "otomatik_fis_numarasi_online")),
        kural(r(9, "OTOMATIK_FIS_NO_GETIR_YERELDEN_OKUSUN", T::Anahtar, "otomatik_fis_numarasi_yerelden_okusun"),
            K::EksikseAcik),
        r(10, "OTOMATIK_FIS_NO_GETIR_YEREL", T::Anahtar, "otomatik_fis_numarasi_yerel"),
        r(11, "OTOMATIK_KAMPANYA_KONTROLU", T::Anahtar, "Fiş işlemlerinde kampanya kontrolü"),
        r(12, "SATISTA_STOK_GUNCELLENSIN", T::Anahtar, "satista_stok_bilgileri_guncellensin"),
        // documents, collections and resets
        r(13, "BELGE_KAYDETMEDEN_YAZDIRMA", T::Anahtar, "Belge Kaydetmeden Yazdırma Yapabilsin"),
        r(14, "YAZDIRMA_ISLEMI_ONCESI_IMZA_KONTROLU", T::Anahtar, "Yazdırma İşleme Öncesi İmza Kontrolü"),
        r(15, "ZORUNLU_FIS_NUMARASI", T::Anahtar, "zorunlu_fis_numarasi"),
        r(16, "SON_ISLEMLERDE_GUNCEL_FIYAT_GETIR", T::Anahtar, "son_islemlerde_guncel_fiyat"),
        r(17, "FIYAT_INDIRIMI_YUZDE_OLARAK_YANSIT", T::Anahtar, "fiyat_duzeltmelerini_isk_bagla"),
        r(18, "GENEL_ISKONTO_SATIR_BAZLI_YANSIT", T::Anahtar, "genel_iskonto_satir_bazli_yansit"),
        r(19, "MUSTERI_EKRANINDA_VADE_GECEN_BAKIYE_GOSTER", T::Anahtar, "Müşteri Ekranında Vade Geçen Bakiye Göster"),
        r(20, "SEVKIYATTA_URUN_SECIMI", T::Anahtar, "sevkiyatta_urun_secimi"),
        kayitli(r(21, "LOGO_GITMEYEN_BELGELERI_SILME", T::Anahtar, "logoya_gitmeyen_belgelerde_silme")),
        r(22, "TAHSILAT_BORC_KAPAMA_KONTROLU", T::Anahtar, "tahsilat_borc_kapama_kontrolu"),
        r(23, "CEK_SENET_VADE_KONTROLU", T::Anahtar, "cek_senet_vade_kontrolu"),
        r(24, "CEK_SENET_TOLERANS_GUN_SAYISI", T::Tolerans, "cek_senet_vade_tolerans_gun_sayisi"),
        r(25, "KULLANICI_CIHAZ_KONTROLU", T::Anahtar, "kullanici_cihaz_kontrolu"),
        r(26, "SADECE_ANA_BIRIM_GELSIN", T::Anahtar, "Sadece ana birim gelsin"),
        kayitli(r(27, "SIFIRLAMADA_BELGE_VARSA_DURDUR", T::Anahtar,
            "Sıfırlama yapıldığında gönderilmeyen belge varsa işlemi durdur")),
        // document parameters, currency, prices and risk
        kayitli(r(28, "SECILEN_BELGE_ISLEMI_PARAMETRELERI", T::CokluSecim, "belge_isleminde_sor")),
        r(29, "ZORUNLU_BELGE_ISLEMI_PARAMETRELERI", T::CokluSecim, "zorunlu_belge_islemi_parametreleri"),
        alanlar(r(30, "EXTRE_GOSTERILECEK_SUTUNLAR", T::CokluSecim, "Ekstrede Gösterilecek Sütunlar"), "ID", "ADI"),
        alanlar(r(31, "VARMI_FILTRELENECEK_SUTUNLAR", T::CokluSecim, "Ek Satır Eklerken Filtrelenecek Alanlar"), "ID",
            "ADI"),
        alanlar(r(32, "ISLEM_DOVIZ_TURU", T::Secim, "islem_doviz_turu"), "DovizTipi", "DovizAdi"),
        r(33, "LINEEXCTYP", T::Secim, "doviz_gosterimi"),
        r(34, "ALIS_SATIS_FIYAT_LIMIT", T::Sayi, "fiyat_gosterim_limiti"),
        alanlar(r(35, "DIGER_MALZEME_FISLERI_BIRIM_FIYAT", T::Secim, "diger_malzeme_fisleri_fiyat_secenegi"), "ID",
            "ADI"),
        r(36, "ONDALIK_HANE_SAYISI", T::Sayi, "fiyat_hane_sayisi"),
        r(37, "RAPOR_ONDALIK_HANE_SAYISI", T::Sayi, "Rapor ondalık hane sayısı"),
        sayfali(r(38, "ARAMA_PARAMETRELERINI_KISITLA", T::AramaKisitla, "arama_parametrelerini_kisitla"),
            "AramaParametreleriWidget"),
        r(39, "RISK_KONTROL_DURUMU", T::Anahtar, "risk_kontrolu"),
        r(40, "SOZLESME_KONTROL", T::Anahtar, "sozlesme_kontrol"),
        r(41, "RISK_KONTROL_BAKIYE_UZERINDEN", T::Anahtar, "risk_kontrol_bakiye_uzerinden"),
        r(42, "VADE_KONTROL_DURUMU", T::Anahtar, "vade_kontrolu"),
        sayfali(r(43, "TAHSILAT_ODEME_GONDERIM_SEKLI", T::Baglanti, "Tahsilat - ödeme gönderim şekli"),
            "TahsilatOdemeGonderimSekliWidget"),
        // retail and scale
        r(44, "TERAZI_AYAR.BARKOD_UZUNLUK", T::Sayi, "terazi_barkod_uzunluk"),
        sayfali(r(45, "TERAZI_AYAR.BARKOD_ISLEMLERI", T::TeraziBarkod, "terazi_barkod_degerleri"), "TeraziBarkodDegerPage"),
        r(46, "PERAKENDE_VARSAYILAN_ISLEM", T::AcilirListe, "perakende_yazici_turu"),
        r(47, "SATIS_ELEMANI_SECIM_TURU", T::AcilirListe, "perakende_satis_elemani"),
        r(48, "PER_SON_ISLEM_DOGRULUK_KONTROL", T::Anahtar, "perakende_son_islem_onayi"),
        kayitli(r(49, "PERAKENDE_OTOMATIK_FIS_NO_GETIR", T::Anahtar, "perakende_otomatik_fis_numarasi")),
        r(50, "PERAKENDE_YETKI_PENCERESI", T::Anahtar, "perakende_yetki_penceresi"),
        r(51, "PERAKENDE_2_EKRAN_AKTIFLIK", T::Anahtar, "ikinci_ekran_aktiflik"),
        r(52, "PERAKENDE_DOVIZLI_ISLEM_PENCERESI", T::Anahtar, "doviz_islem_penceresi"),
        kural(r(53, "FIS_TARIHLERINI_SUNUCUDAN_AL", T::Anahtar, "fis_tarihlerini_sunucudan_al"), K::BirSifir),
        r(54, "PERAKENDE_EKRANI_ANA_BIRIM_AKTIFLIK", T::Anahtar, "ana_birim_aktiflik"),
        r(55, "YAZARKASA_FIS_UST_LIMIT", T::Sayi, "yazarkasa_ust_limit"),
        r(56, "YAZARKASA_MESAJI", T::Metin, "yazarkasa_mesaji"),
        r(57, "PERAKENDE_FIAYTLARDA_ONTANIMLI_CARI_OZEL_KODUNU_DIKKATE_AL", T::Anahtar,
            "perakende_on_tanimli_cari_ozel_koduna_gore_fiyat_getir"),
        // mail, SMS, e-documents, ERP connection and print headers
        r(58, "YANDEX_MAIL", T::Metin, "Gönderici Mail Adresi"),
        sifreli(r(59, "YANDEX_MAIL_SIFRE", T::Metin, "Gönderici Mail Şifresi")),
        r(60, "SMTP_ADRES", T::Metin, "Smtp Adresi"),
        r(61, "SMTP_PORT", T::Sayi, "Smtp Portu"),
        kural(r(62, "ENABLE_SSL", T::Anahtar, "Enable Ssl"), K::EksikseAcik),
        sayfali(kural(r(63, "CRM_GUN_SONU_MAIL_GONDEREBILSIN", T::CrmMail, "CRM Gün Sonunda Mail Gönderimi"),
                    K::EksikseAcik),
            "BildirimIslemleriPage"),
        r(64, "TELSAM_GONDERICI_BILGI", T::Metin, "SMS Gönderici Adı"),
        r(65, "TELSAM_KULLANICI_ADI", T::Metin, "SMS API ID"),
        sifreli(r(66, "TELSAM_SIFRE", T::Metin, "SMS API Şifre")),
        kural(r(67, "E_FATURA_TURU", T::Anahtar, "E-Fatura Mükellefiyeti"), K::BirSifir),
        kural(r(68, "E_IRSALIYE_TURU", T::Anahtar, "E-İrsaliye Mükellefiyeti"), K::BirSifir),
        r(69, "KAGIT_FATURAYA_IZIN_VERME", T::KagitFatura, "Kağıt Faturaya İzin Verme"),
        r(70, "LOGO_MODEL", T::AcilirListe, "logo_model"),
        r(71, "REST_SERVIS_AYARLARI", T::RestBlok, "rest_ayarlari"),
        r(72, "E_ADISYON_API_SERVIS_ADRESI", T::SerbestMetin, "E-Adisyon api servis adresi"),
        r(73, "E_ADISYON_API_KULLANICI_ADI", T::SerbestMetin, "E-Adisyon api kullanıcı adı"),
        sifreli(r(74, "E_ADISYON_API_SIFRE", T::SerbestMetin, "E-Adisyon api şifre")),
        r(75, "CRM_RAPOR_UST_BILGI", T::SerbestMetin, "Crm Rapor Üst Bilgi Tasarımı"),
        r(76, "EXTRE_UST_BILGI", T::SerbestMetin, "Extre Üst Bilgi Tasarımı"),
        r(77, "TAHSILAT_UST_BILGI", T::SerbestMetin, "Tahsilat Üst Bilgi Tasarımı"),
        r(78, "KATALOG_TASARIM", T::Katalog, "Ürün Katalog Tasarımı"),
        r(79, "URUN_KATALOG_UST_BILGI", T::SerbestMetin, "Ürün Katalog Üst Bilgi Tasarımı"),
        r(80, "MUSTERI_RAPOR_UST_BILGI", T::SerbestMetin, "Müşteri Rapor Üst Bilgi Tasarımı"),
        r(81, "EDEVLET_AYARLARI.SERVIS_ADRESI", T::SerbestMetin, "E-Fatura api servis adresi"),
        r(82, "EDEVLET_AYARLARI.KULLANICI_ADI", T::SerbestMetin, "E-Fatura api kullanıcı adı"),
        sifreli(r(83, "EDEVLET_AYARLARI.SIFRE", T::SerbestMetin, "E-Fatura api şifre")),
    };
    return l;
}

// Returns a pointer into the static table, which the caller must not delete, or null for a number
// the table lacks, such as 84.
const AyarSatiri *AyarSistemPageState::satir(int no)
{
    const QList<AyarSatiri> &l = satirlar();
    for (const AyarSatiri &s : l)
        if (s.no == no)
            return &s;
    return nullptr;
}

// Each row here carries number 71, the number of the block that holds them. That is how the
// drop-down gets its options from case 71 of secenekler(), and why satir(71) returns the block's
// row and not one of these.
const QList<AyarSatiri> &AyarSistemPageState::restSatirlari()
{
    static const QList<AyarSatiri> l {
        r(71, "REST_SERVIS_AYARLARI.SERVIS_ADRESI", T::Metin, "servis_adresi"),
        r(71, "REST_SERVIS_AYARLARI.LOGO_KULLANICI_ADI", T::Metin, "kullanici_adi"),
        sifreli(r(71, "REST_SERVIS_AYARLARI.LOGO_SIFRE", T::Metin, "sifre")),
        r(71, "REST_SERVIS_AYARLARI.KDV_MUAFIYET_KODU", T::Metin, "kdv_muafiyet_kodu"),
        alanlar(r(71, "REST_SERVIS_AYARLARI.KAMPANYA_UYGULAMA_TURU", T::AcilirListe, "Kampanya Uygulama Türü"), "ID",
            "ADI"),
    };
    return l;
}

// Matches the rows wrapped in kayitli() in satirlar(): 8, 21, 27, 28 and 49. Recording itself
// follows the row's flag, so adding a key here alone records nothing.
const QStringList &AyarSistemPageState::kayitliDegisiklikler()
{
    static const QStringList l { L("OTOMATIK_FIS_NO_GETIR"), L("LOGO_GITMEYEN_BELGELERI_SILME"),
        L("SIFIRLAMADA_BELGE_VARSA_DURDUR"), L("SECILEN_BELGE_ISLEMI_PARAMETRELERI"),
        L("PERAKENDE_OTOMATIK_FIS_NO_GETIR") };
    return l;
}

// Ids from the document-parameter kinds that secenekler() leaves out of row 29.
const QList<qint64> &AyarSistemPageState::zorunluOlamayanlar()
{
    static const QList<qint64> l { 4, 10, 12, 14 };
    return l;
}

// Walks the path one part at a time. A missing key, or a group that is not a map, yields an
// invalid QVariant and not an error, since toMap() gives an empty map for such values. Callers can
// therefore read any path without checking varMi() first.
QVariant AyarSistemPageState::deger(const QString &yol)
{
    const QStringList parcalar = yol.split(QLatin1Char('.'));
    QVariant d = Static::ayarlarJsonSistem().value(parcalar.first());
    for (int i = 1; i < parcalar.size(); ++i)
        d = d.toMap().value(parcalar.at(i));
    return d;
}

// The two depths differ on null: a top-level key counts as soon as the map contains it, even with
// a null value. So a null ENABLE_SSL still gets its row, and acik() then shows it as on.
bool AyarSistemPageState::varMi(const QString &yol)
{
    const QStringList parcalar = yol.split(QLatin1Char('.'));
    const QVariantMap &harita = Static::ayarlarJsonSistem();
    if (!harita.contains(parcalar.first()))
        return false;
    if (parcalar.size() == 1)
        return true;
    // A nested key counts only with a value.
    const QVariant d = deger(yol);
    return d.isValid() && !d.isNull();
}

// Stores in memory only and creates the key when it is missing. Paths may have one dot at most,
// because only the first two parts are used.
void AyarSistemPageState::yaz(const QString &yol, const QVariant &d)
{
    const QStringList parcalar = yol.split(QLatin1Char('.'));
    if (parcalar.size() == 1) {
        Static::ayarlarJsonSistem().insert(yol, d);
        return;
    }
    // toMap() returns a copy, so the changed group has to be inserted again or the edit would be
    // lost. Starting from the stored group keeps its other keys; a missing group starts out empty.
    QVariantMap grup = Static::ayarlarJsonSistem().value(parcalar.first()).toMap();
    grup.insert(parcalar.at(1), d);
    Static::ayarlarJsonSistem().insert(parcalar.first(), grup);
}

// Handles a password stored at the top level, whose value gives no text at all; nested ones are
// dealt with inside metneYaz().
QString AyarSistemPageState::aramaDegerMetni(const QString &anahtar, const QVariant &d)
{
    if (sifreYolu(anahtar))
        return QString();
    return metneYaz(anahtar, d);
}

// Matches the search text against both the key and the value of each top-level entry, ignoring
// case. "fis_no" keeps OTOMATIK_FIS_NO_GETIR by its key, and "true" keeps each entry whose text
// contains it. A group is kept or dropped as a whole: a hit on anything inside TERAZI_AYAR keeps
// that entry for rows 44 and 45 alike.
QStringList AyarSistemPageState::tutulanGirdiler() const
{
    const QString aranan = aramaMetni.toLower();
    const QVariantMap &harita = Static::ayarlarJsonSistem();
    QStringList l;
    for (auto it = harita.constBegin(); it != harita.constEnd(); ++it) {
        if (aranan.isEmpty() || it.key().toLower().contains(aranan)
            || aramaDegerMetni(it.key(), it.value()).toLower().contains(aranan))
            l << it.key();
    }
    return l;
}

// Scans the entire map on each call. When many rows are tested, call tutulanGirdiler() once and
// pass its result to the other overload.
bool AyarSistemPageState::gorunur(const AyarSatiri &s) const
{
    return gorunur(s, tutulanGirdiler());
}

namespace {

// Small letters without the Turkish marks, so that "fis", "fiş" and "FİŞ" read alike.
QString aramaKatla(const QString &metin)
{
    // Turkish rules are needed here because they turn "İ" into "i" and "I" into "ı"; the table
    // below then folds "ı" into "i" too, so both capitals end up as the same letter.
    QString k = QLocale(QLocale::Turkish).toLower(metin);
    // The two strings are read in parallel and must keep equal length and order: "ş" is at index 4
    // of the first, and index 4 of the second is "s".
    static const QString turkce = QStringLiteral("çğıöşüâîû");
    static const QString duz = QStringLiteral("cgiosuaiu");
    for (QChar &c : k) {
        const qsizetype i = turkce.indexOf(c);
        if (i >= 0)
            c = duz.at(i);
    }
    return k.toLower();
}

} // namespace

// A row shows when its key exists and either its top-level entry was kept or its caption contains
// the search text. The existence test comes first, so a setting absent from the map stays hidden
// whatever is typed, and even with no search at all.
bool AyarSistemPageState::gorunur(const AyarSatiri &s, const QStringList &tutulan) const
{
    if (!varMi(s.anahtar))
        return false;
    if (tutulan.contains(s.girdi()))
        return true;
    // what the user reads is the row's caption, in the chosen language
    const QString aranan = aramaKatla(aramaMetni.trimmed());
    // Every string contains the empty string, so without the isEmpty() test a search of blanks
    // only would match each caption. Caption and search text are folded the same way, so "fis"
    // finds a caption with "Fiş".
    return !aranan.isEmpty() && aramaKatla(Static::getLangData(s.etiket)).contains(aranan);
}

// Tells whether the switch is drawn as on, by the row's rule. It only reads: a missing value shown
// as on is not written back until the user flips the switch.
bool AyarSistemPageState::acik(const AyarSatiri &s) const
{
    const QVariant d = deger(s.anahtar);
    switch (s.kural) {
    case AnahtarKurali::BirSifir: {
        qint64 v = 0;
        // The type is tested first because a boolean true converts to 1 and would otherwise pass.
        // Only a value that reads as the number 1 is on; 0, 2 and unreadable text are off.
        return d.typeId() != QMetaType::Bool && tamSayi(d, &v) && v == 1;
    }
    case AnahtarKurali::EksikseAcik:
        if (!d.isValid() || d.isNull())
            return true;
        return d.toBool();
    case AnahtarKurali::Mantiksal:
        break;
    }
    return d.toBool();
}

// Writes the row's own key in the type its rule expects, then brings the linked slip-number keys
// into line, and last records the change. Linked keys are written with yaz() directly, so only the
// flipped row's own key can be recorded. Up to three values change in one call, so the other two
// slip-number rows need drawing again as well.
void AyarSistemPageState::cevir(const AyarSatiri &s, bool a)
{
    if (s.kural == AnahtarKurali::BirSifir)
        yaz(s.anahtar, qint64(a ? 1 : 0));
    else
        yaz(s.anahtar, a);

    // The three slip-number sources: exactly one of the online and the local one is on, and
    // reading the local series goes only with the online one.
    static const QString online = L("OTOMATIK_FIS_NO_GETIR");
    static const QString yereldenOku = L("OTOMATIK_FIS_NO_GETIR_YERELDEN_OKUSUN");
    static const QString yerel = L("OTOMATIK_FIS_NO_GETIR_YEREL");
    // Turning the online source off gives online = false, local = true and reading the local
    // series = false. Turning it on sets local to false and leaves the reading option as it was.
    if (s.anahtar == online) {
        yaz(yerel, !a);
        if (!a)
            yaz(yereldenOku, false);
    } else if (s.anahtar == yereldenOku) {
        // Switching this option on forces the online source on and the local one off. Switching it
        // off touches neither, since the online source works without it.
        if (a) {
            yaz(online, true);
            yaz(yerel, false);
        }
    } else if (s.anahtar == yerel) {
        // Mirror of the online case: local on gives online = false and clears the reading option,
        // while local off turns online on, so one source remains active.
        yaz(online, !a);
        if (a)
            yaz(yereldenOku, false);
    }
    if (s.degisiklikKaydi)
        changedSetting(s.anahtar);
}

// The row's kind decides what an empty text means. Free text and the catalogue design can be
// cleared, whereas for the other kinds an empty text leaves the stored value alone: emptying
// CARI_KOD_ONEK keeps the old prefix.
void AyarSistemPageState::metinYaz(const AyarSatiri &s, const QString &metin)
{
    switch (s.tur) {
    case AyarSatirTuru::SerbestMetin:
    case AyarSatirTuru::Katalog:
        yaz(s.anahtar, metin);
        break;
    default:
        if (!metin.isEmpty())
            yaz(s.anahtar, metin);
        break;
    }
    if (s.degisiklikKaydi)
        changedSetting(s.anahtar);
}

// The cast drops any fraction towards zero, so 2.9 would be stored as 2. The value must be finite
// and fit a 64-bit integer, as C++ does not define the conversion otherwise.
void AyarSistemPageState::sayiYaz(const AyarSatiri &s, double deger)
{
    yaz(s.anahtar, qint64(deger));
    if (s.degisiklikKaydi)
        changedSetting(s.anahtar);
}

// Stores the id in the type the caller passes. Conditions on such keys therefore read them through
// tamSayi(), which accepts the number 2 and the text "2" alike.
void AyarSistemPageState::secimYaz(const AyarSatiri &s, const QVariant &id)
{
    yaz(s.anahtar, id);
    if (s.degisiklikKaydi)
        changedSetting(s.anahtar);
}

// Replaces the whole stored list, so the caller passes all ticked ids and not just the change. An
// empty list is stored too; the key stays in the map and its row stays visible.
void AyarSistemPageState::cokluSecimYaz(const AyarSatiri &s, const QVariantList &idler)
{
    yaz(s.anahtar, idler);
    if (s.degisiklikKaydi)
        changedSetting(s.anahtar);
}

// Turns the drop-down's text into an integer: "3" stores 3, while an empty or non-numeric text
// stores 1.
void AyarSistemPageState::kampanyaTuruYaz(const QString &id)
{
    bool tamam = false;
    const qint64 v = id.toLongLong(&tamam);
    yaz(QStringLiteral("REST_SERVIS_AYARLARI.KAMPANYA_UYGULAMA_TURU"), tamam ? v : qint64(1));
}

// Picks the options by row number, not by key, and builds the list on each call. Rows without
// options get an empty list. The maps keep their source's field names, so read them through the
// row's idAlani and metinAlani.
QVariantList AyarSistemPageState::secenekler(const AyarSatiri &s) const
{
    const auto liste = [](const char *ad) { return Static::staticListe().value(L(ad)); };
    switch (s.no) {
    case 2: {
        QVariantList l;
        // Entries with a negative id are left out of the choice. An entry without an ID reads as 0
        // and stays.
        for (const QVariant &v : liste("MUSTERI_AKTIFLIK"))
            if (v.toMap().value(QStringLiteral("ID")).toLongLong() >= 0)
                l << v;
        return l;
    }
    case 3:
        return sabitSecenekler({ { 1, "Son Satınalma" }, { 2, "Tanımlı Fiyat" }, { 3, "Ortalama Maliyet" },
            { 4, "Cost Çalıştırılacak" }, { 5, "Karma Stok Maliyeti" } });
    // Same ids as row 3 but without 4, so the last entry keeps id 5 and is not renumbered.
    case 4:
        return sabitSecenekler(
            { { 1, "Son Satınalma" }, { 2, "Tanımlı Fiyat" }, { 3, "Ortalama Maliyet" }, { 5, "Karma Stok Maliyet" } });
    case 7:
        return liste("ROTA_SIRALAMA_TURU");
    case 28:
        return liste("BELGE_ISLEMI_PARAMETRE_TURLERI");
    case 29: {
        QVariantList l;
        // Starts from the copy made in the constructor and drops the ids 4, 10, 12 and 14.
        for (const QVariant &v : belgeParametreTurleri)
            if (!zorunluOlamayanlar().contains(v.toMap().value(QStringLiteral("ID")).toLongLong()))
                l << v;
        return l;
    }
    case 30:
        return liste("EXTRE_GOSTERILECEK_SUTUNLAR_LISTE");
    case 31:
        return liste("VARMI_FILTRELENECEK_SUTUNLAR");
    case 32: {
        QVariantList l;
        // Only currencies whose Aktif is 1 are offered; a missing field reads as 0 and drops the
        // entry. as_const keeps the loop from detaching, and so copying, the shared list.
        for (const QVariant &v : std::as_const(Static::dovizListesi()))
            if (v.toMap().value(QStringLiteral("Aktif")).toLongLong() == 1)
                l << v;
        return l;
    }
    case 33:
        return liste("DOVIZ_GOSTERIM_TURLERI");
    case 35:
        return liste("DIGER_MALZEME_FISLERI_FIYAT_TURLERI");
    case 46:
        return liste("PERAKENDE_VARSAYILAN_ISLEM_TURLERI");
    case 47:
        return liste("PERAKENDE_SATIS_ELEMANI_TURLERI");
    case 70:
        return liste("LOGO_MODEL_TURLERI");
    // Reached through the campaign row of restSatirlari(), which carries the block's number.
    case 71:
        return liste("TIGER_KAMPANYA_UYGULAMA_TURLERI");
    default:
        return {};
    }
}

// Keeps each key once, in the order of first change: a second edit of the same setting finds its
// key and returns early. The record lives in the settings map itself, next to the values it refers
// to.
void AyarSistemPageState::changedSetting(const QString &anahtar)
{
    static const QString liste = L("CHANGED_DEFAULT_SETTINGS");
    QVariantList l = Static::ayarlarJsonSistem().value(liste).toList();
    for (const QVariant &v : std::as_const(l))
        if (v.toString() == anahtar)
            return;
    l << anahtar;
    Static::ayarlarJsonSistem().insert(liste, l);
}

// Depends on row 23, so the tolerance row has to be drawn again when that switch flips.
bool AyarSistemPageState::toleransAcik() const
{
    return deger(L("CEK_SENET_VADE_KONTROLU")).toBool();
}

// One of the two e-document kinds being 1 is enough. A missing key fails the conversion and counts
// as not 1, so with both missing the result is false.
bool AyarSistemPageState::kagitFaturaAcik() const
{
    qint64 fatura = 0, irsaliye = 0;
    return (tamSayi(deger(L("E_FATURA_TURU")), &fatura) && fatura == 1)
        || (tamSayi(deger(L("E_IRSALIYE_TURU")), &irsaliye) && irsaliye == 1);
}

// Follows the choice made in row 70; a missing or non-numeric model reads as off.
bool AyarSistemPageState::restAcik() const
{
    qint64 model = 0;
    return tamSayi(deger(L("LOGO_MODEL")), &model) && model == 2;
}

bool AyarSistemPageState::crmMailAcik() const
{
    return deger(L("CRM_GUN_SONU_MAIL_GONDEREBILSIN")).toBool();
}

// An empty name covers both cases without a customer: none stored, and a record that came back
// without a name.
QString AyarSistemPageState::varsayilanCariMetni() const
{
    const QString ad = varsayilanCari.deger(QStringLiteral("DEFINITION_")).toString();
    return ad.isEmpty() ? dil("Cari Seçmek İçin Tıklayınız.") : ad;
}

// Brings varsayilanCari in line with the stored reference. It does not watch the map, so it has to
// be called after each change of PESIN_SATIS_CARISI, as cariSecildi() and the download do.
void AyarSistemPageState::onTanimliCariGetir()
{
    // The row shows the customer it stores, not the administrator's own predefined one.
    qint64 ref = -1;
    if (!tamSayi(deger(L("PESIN_SATIS_CARISI")), &ref) || ref <= 0) {
        // Resetting the record matters: otherwise the name of the previously loaded customer would
        // stay on screen after the reference is gone. References of 0 or below count as no
        // customer.
        varsayilanCari = M_CLCARD();
        return;
    }
    varsayilanCari = m_cari.cariKartGetirID(ref);
}

// An empty map has no LOGICALREF, so it returns false and leaves both the setting and the loaded
// card untouched.
bool AyarSistemPageState::cariSecildi(const QVariantMap &satir)
{
    qint64 ref = 0;
    if (!tamSayi(satir.value(QStringLiteral("LOGICALREF")), &ref) || ref <= 0)
        return false;
    // The write must come first, because onTanimliCariGetir() reads the reference back from the
    // settings map.
    yaz(L("PESIN_SATIS_CARISI"), ref);
    onTanimliCariGetir();
    return true;
}

// Returns 1 on success and 99 on failure. Members are used after the suspension, so the caller
// must keep this object alive until the task ends, even if the page has been closed by then.
QCoro::Task<int> AyarSistemPageState::sistemAyarlariSync()
{
    TamIndirme::Doldurus d;
    try {
        d = co_await m_sistemAyarlari.sistemAyarlariniIndir(false);
    } catch (const std::exception &e) {
        qWarning() << "Sistem ayarları indirilemedi:" << e.what();
        // An exception is turned into the same "not stored" result that a refused download gives,
        // so both end in the single message below and no std::exception leaves the task.
        d = TamIndirme::Doldurus { false, IslemSonucu::hata(QString::fromUtf8(e.what())) };
    }
    if (!d.yazildi) {
        // one message, with the service's reason (or that it could not be reached), logged
        KavDiyalog::aktif().snackBar(dil("uyari"), kwOkumaHatasi(dil("sistem_ayarlari_indirilemedi"), d.cevap), 4000);
        co_return 99;
    }
    BllAyarlar().ayarlariHazirla();
    // Comes last because it reads PESIN_SATIS_CARISI from the settings that have just arrived; run
    // before the download, it would load the old customer.
    onTanimliCariGetir();
    co_return 1;
}

// Each entry gives the key inside FIRMA_BILGILERI, the caption, whether the text takes several
// lines, and the tooltip, which only FIRMA_LOGO has. The values are positional, so a new member of
// Alan belongs at the end.
const QList<FirmaBilgileri::Alan> &FirmaBilgileri::alanlar()
{
    static const QList<Alan> l {
        { L("FIRMA_TEL"), L("Telefon Numarası"), false, {} },
        { L("FIRMA_EPOSTA"), L("Mail Adresi"), false, {} },
        { L("FIRMA_WEB_ADRES"), L("Website Adresi"), false, {} },
        { L("FIRMA_IBAN_BILGI"), L("İban Bilgisi"), true, {} },
        { L("FIRMA_LOGO"), L("Logo"), true, L("Resmi base64'e çeviriniz") },
        { L("BORC_BAKIYE_BILDIRIM_SABLONU"), L("Borç Bakiye Bildirim Şablonu"), true, {} },
        { L("ALACAK_BAKIYE_BILDIRIM_SABLONU"), L("Alacak Bakiye Bildirim Şablonu"), true, {} },
        { L("VADE_BILDIRIM_SABLONU"), L("Vade Bildirim Şablonu"), true, {} },
        { L("KAPANMAYAN_FATURA_BILDIRIM_SABLONU"), L("Kapanmayan Fatura Bildirim Şablonu"), true, {} },
        { L("CARI_HAREKET_BILDIRIM_SABLONU"), L("Cari Hareket Bildirim Şablonu"), true, {} },
    };
    return l;
}

// A missing group, a missing key and a null value all read as an empty text, so a caller cannot
// tell them apart.
QString FirmaBilgileri::metin(const QString &anahtar)
{
    const QVariant d = Static::ayarlarJsonSistem().value(QStringLiteral("FIRMA_BILGILERI")).toMap().value(anahtar);
    return d.isNull() ? QString() : d.toString();
}

// The prefix makes a two-part path, so AyarSistemPageState::yaz() changes this one key, keeps the
// rest of the group, and creates the group when it does not exist yet. The key itself must contain
// no dot.
void FirmaBilgileri::yaz(const QString &anahtar, const QString &metin)
{
    AyarSistemPageState::yaz(QStringLiteral("FIRMA_BILGILERI.") + anahtar, metin);
}
