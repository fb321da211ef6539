/*
 * Answers what the signed-in user may do, from three sources: the page records in the shared list
 * of sayfalar(), the AUTH_ID of the stored personnel, and the document stored under "yetki". Menu
 * lookups start from butunMenulerCulture(), while the static page checks read the raw list. The
 * screen rights are derived: sayfaEkleGuncelleYetkileriniAyarla() computes them from the page
 * records into a map shared by all instances, so it has to run again whenever the records or the
 * user change. Document rights are not kept but worked out again at each call.
 */
#include "Yetki.h"

#include "KavJson.h"
#include "KullaniciOzelligi.h"
#include "Static.h"

namespace {
// Only a real boolean counts, so the number 1 or the text "true" grants nothing. A missing flag is
// neither tamDogru nor tamYanlis; the two are not opposites, and callers rely on that.
bool tamDogru(const QVariant &v) { return v.typeId() == QMetaType::Bool && v.toBool(); }
bool tamYanlis(const QVariant &v) { return v.typeId() == QMetaType::Bool && !v.toBool(); }

// Numbers compare by value, so an integer 5 equals a real 5.0. Other values must also share their
// type, and null equals nothing, not even null.
bool esit(const QVariant &a, const QVariant &b)
{
    if (KavJson::sayiMi(a) && KavJson::sayiMi(b))
        return a.toDouble() == b.toDouble();
    if (!a.isValid() || !b.isValid() || a.isNull() || b.isNull())
        return false;
    return a.typeId() == b.typeId() && a == b;
}

bool birMi(const QVariant &v) { return KavJson::sayiMi(v) && v.toDouble() == 1; }

// The value may be JSON text or an already decoded map. Text that parses to something else, such
// as an array, gives an empty map.
QVariantMap haritaOku(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString) {
        const QVariant cozulmus = KavJson::parse(v.toString().toUtf8());
        return cozulmus.typeId() == QMetaType::QVariantMap ? cozulmus.toMap() : QVariantMap();
    }
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

// The keys of the shared rights map, used both to create it and to reset it. A right added here
// stays at 1 unless sayfaEkleGuncelleYetkileriniAyarla() also evaluates it.
const char *const yetkiAdlari[] = {"Fatura", "Siparis", "Irsaliye", "Tahsilat", "Teklif", "MusteriEkle",
                                   "MusteriGuncelle", "MalzemeEkle", "MalzemeGuncelle", "MusteriRaporlar"};
} // namespace

Yetki::Yetki() : m_ozellik(varsayilanOzellikler()) {}

// The merge changes m_ozellik in place, so a second call builds on the first one's outcome and not
// on the defaults.
QVariantMap &Yetki::personelOzellikAyarla(const QVariantMap &ozellik)
{
    return Ortak::propertyAta(m_ozellik, ozellik);
}

QVariantMap Yetki::kullaniciOzellikleri(const QVariantMap &kullanici)
{
    Yetki y;
    const QVariant ozellik = kullanici.value(QStringLiteral("OZELLIK_JSON"));
    // Only text is merged; a column that already holds a decoded map is passed over and the
    // defaults stay.
    if (ozellik.typeId() == QMetaType::QString && !ozellik.toString().isEmpty())
        y.personelOzellikAyarla(haritaOku(ozellik));
    // a stored user's properties hold the mail password enciphered
    return KullaniciOzelligi::ac(y.personelOzellik());
}

// One list for the whole program, handed out by reference so that the caller can fill it. Until
// then no page has a record, and sayfaKapali() closes none.
QVariantList &Yetki::sayfalar()
{
    static QVariantList l;
    return l;
}

bool Yetki::yonetici()
{
    const QVariant v = KavLocalStorage().personel().value(QStringLiteral("AUTH_ID"));
    return KavJson::sayiMi(v) && v.toDouble() == 1;
}

QVariantList Yetki::sayfaKayitlari(const QString &bilesen)
{
    // One leading slash is dropped: "/FaturalarPage" finds the records of "FaturalarPage".
    const QString ad = bilesen.startsWith(QLatin1Char('/')) ? bilesen.mid(1) : bilesen;
    QVariantList l;
    if (ad.isEmpty())
        return l;
    for (const QVariant &v : sayfalar()) {
        const QVariant pc = v.toMap().value(QStringLiteral("PAGE_COMPONENT"));
        if (pc.typeId() == QMetaType::QString && pc.toString() == ad)
            l << v;
    }
    return l;
}

// One granting record is enough, even when another record of the same page refuses the flag.
bool Yetki::sayfaHakki(const QString &bilesen, const QString &bayrak)
{
    for (const QVariant &v : sayfaKayitlari(bilesen))
        if (tamDogru(v.toMap().value(bayrak)))
            return true;
    return false;
}

// A page without records gives false. A page whose only record has C_ACCESS false, or lacks it,
// gives true.
bool Yetki::sayfaKapali(const QString &bilesen)
{
    return !sayfaKayitlari(bilesen).isEmpty() && !sayfaHakki(bilesen, QStringLiteral("C_ACCESS"));
}

// All rights start at 1, so a screen that asks before the page records are evaluated finds them
// open.
QVariantMap &Yetki::ekleGuncelleYetkiAyarlari()
{
    static QVariantMap m = [] {
        QVariantMap m;
        for (const char *ad : yetkiAdlari)
            m.insert(QString::fromLatin1(ad), qlonglong(1));
        return m;
    }();
    return m;
}

QVariantMap Yetki::kayitliBelge() const
{
    return KullaniciOzelligi::ac(haritaOku(m_localStorage.getLocalStorage(QStringLiteral("yetki"))));
}

// Anything but a number gives 0, which matches neither 1 nor 3, the two values that get special
// treatment.
qint64 Yetki::authId() const
{
    const QVariant v = m_localStorage.personel().value(QStringLiteral("AUTH_ID"));
    return KavJson::sayiMi(v) ? qint64(v.toDouble()) : 0;
}

QVariantList Yetki::butunMenulerCulture() const
{
    QVariantList l;
    for (const QVariant &v : sayfalar()) {
        const QVariantMap s = v.toMap();
        if (s.value(QStringLiteral("CULTURE")).toString() == QLatin1String("tr-TR")
            && s.value(QStringLiteral("CULTURE")).typeId() == QMetaType::QString
            && tamDogru(s.value(QStringLiteral("C_ACCESS"))))
            l << s;
    }
    return l;
}

QVariantList Yetki::anaMenuListesi() const
{
    QVariantList l;
    for (const QVariant &v : butunMenulerCulture())
        if (tamDogru(v.toMap().value(QStringLiteral("IS_SEEN_MAIN_PAGE"))))
            l << v;
    return l;
}

// The first match wins. Unlike sayfaKayitlari(), this keeps a leading slash, so the name must be
// given without it.
QVariant Yetki::menuGetirPageComponent(const QString &pageComponent) const
{
    for (const QVariant &v : butunMenulerCulture())
        if (v.toMap().value(QStringLiteral("PAGE_COMPONENT")).toString() == pageComponent)
            return v;
    return QVariant();
}

// A null pageId returns an empty list, because esit() never matches null.
QVariantList Yetki::menuGetirParentID(const QVariant &pageId) const
{
    QVariantList l;
    for (const QVariant &v : butunMenulerCulture())
        if (esit(v.toMap().value(QStringLiteral("PARENT_PAGE_ID")), pageId))
            l << v;
    return l;
}

void Yetki::sayfaEkleGuncelleYetkileriniAyarla()
{
    // ekleGuncelleYetki() only ever writes 2, so without this reset a right closed for an earlier
    // user would stay closed for the next.
    QVariantMap &yetkiler = ekleGuncelleYetkiAyarlari();
    for (const char *ad : yetkiAdlari)
        yetkiler.insert(QString::fromLatin1(ad), qlonglong(1));

    // Only tr-TR records with C_ACCESS true are in this list. A page the user can't open therefore
    // looks the same as a missing one, and its right becomes 2.
    const QVariantList menuler = butunMenulerCulture();
    auto sayfa = [&menuler](std::initializer_list<const char *> adlar) {
        QVariantList l;
        for (const QVariant &v : menuler) {
            const QString pc = v.toMap().value(QStringLiteral("PAGE_COMPONENT")).toString();
            for (const char *ad : adlar)
                if (pc == QLatin1String(ad)) {
                    // The break keeps a record from entering the list twice.
                    l << v;
                    break;
                }
        }
        return l;
    };
    const QVariantList musteri = sayfa({"MusteriListePage"});
    const QVariantList stok = sayfa({"StokListePage"});
    ekleGuncelleYetki(QStringLiteral("C_ADD"), QStringLiteral("Fatura"), sayfa({"FaturalarPage"}));
    ekleGuncelleYetki(QStringLiteral("C_ADD"), QStringLiteral("Siparis"), sayfa({"SiparislerPage"}));
    ekleGuncelleYetki(QStringLiteral("C_ADD"), QStringLiteral("Irsaliye"), sayfa({"IrsaliyelerPage"}));
    ekleGuncelleYetki(QStringLiteral("C_ADD"), QStringLiteral("Tahsilat"), sayfa({"TahsilatlarPage"}));
    ekleGuncelleYetki(QStringLiteral("C_ADD"), QStringLiteral("Teklif"), sayfa({"TekliflerPage"}));
    ekleGuncelleYetki(QStringLiteral("C_ADD"), QStringLiteral("MusteriEkle"), musteri);
    ekleGuncelleYetki(QStringLiteral("C_UPDATE"), QStringLiteral("MusteriGuncelle"), musteri);
    ekleGuncelleYetki(QStringLiteral("C_ADD"), QStringLiteral("MalzemeEkle"), stok);
    ekleGuncelleYetki(QStringLiteral("C_UPDATE"), QStringLiteral("MalzemeGuncelle"), stok);
    // Either page is enough. Both lists hold only records with C_ACCESS true, so here the right
    // depends solely on whether a record was found.
    ekleGuncelleYetki(QStringLiteral("C_ACCESS"), QStringLiteral("MusteriRaporlar"),
                      sayfa({"_MusteriRaporlarPage", "AnaRaporlarPage"}));
}

void Yetki::ekleGuncelleYetki(const QString &bayrak, const QString &yetki, const QVariantList &kayitlar)
{
    QVariantMap &yetkiler = ekleGuncelleYetkiAyarlari();
    if (kayitlar.isEmpty()) {
        yetkiler.insert(yetki, qlonglong(2));
        return;
    }
    // Only the first record is looked at, and only for AUTH_ID 3. With C_ADD false that user gets
    // 2, while AUTH_ID 2 keeps 1; a missing flag also leaves 1.
    if (authId() == 3 && tamYanlis(kayitlar.first().toMap().value(bayrak)))
        yetkiler.insert(yetki, qlonglong(2));
}

// AUTH_ID 1 gets every change right and limits of 100.0, others get false and 0.0. For AUTH_ID 3
// the stored document then replaces these values.
QVariantMap Yetki::belgeYetkiAyarlari(int belgeTuru) const
{
    const qint64 auth = authId();
    const bool yonetici = auth == 1;
    QVariantMap m{
        {QStringLiteral("BIRIM_FIYAT_DEGISTIR"), yonetici},
        {QStringLiteral("ISKONTO1_DEGISTIR"), yonetici},
        {QStringLiteral("ISKONTO2_DEGISTIR"), yonetici},
        {QStringLiteral("ISKONTO3_DEGISTIR"), yonetici},
        {QStringLiteral("MAX_ISKONTO_ORAN"), yonetici ? 100.0 : 0.0},
        {QStringLiteral("MAX_ISKONTO_SATIR"), yonetici ? 100.0 : 0.0},
        {QStringLiteral("MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN"), qlonglong(1)},
    };
    if (auth != 3)
        return m;

    // The prefix picks the key family: type 2 reads "FATURA_INDIRIM1", type 4 reads
    // "SIPARIS_INDIRIM1". An unlisted type keeps the closed base values.
    QString onek;
    switch (belgeTuru) {
    case 1:
    case 4:
    case -1:
    case -99: onek = QStringLiteral("SIPARIS_"); break;
    case 2: onek = QStringLiteral("FATURA_"); break;
    case 3: onek = QStringLiteral("IRSALIYE_"); break;
    default: return m;
    }
    // A missing level turns into an empty map, so an absent document simply gives false below.
    const QVariantMap belge = kayitliBelge()
                                  .value(QStringLiteral("YETKI_ROOT"))
                                  .toMap()
                                  .value(QStringLiteral("BELGE_YETKI"))
                                  .toMap();
    m.insert(QStringLiteral("BIRIM_FIYAT_DEGISTIR"), birMi(belge.value(onek + QStringLiteral("FIYAT_DEGISTIR"))));
    m.insert(QStringLiteral("ISKONTO1_DEGISTIR"), birMi(belge.value(onek + QStringLiteral("INDIRIM1"))));
    m.insert(QStringLiteral("ISKONTO2_DEGISTIR"), birMi(belge.value(onek + QStringLiteral("INDIRIM2"))));
    m.insert(QStringLiteral("ISKONTO3_DEGISTIR"), birMi(belge.value(onek + QStringLiteral("INDIRIM3"))));
    // The limits are copied as stored; a missing key puts an invalid value in place of the 0.0 set
    // above.
    m.insert(QStringLiteral("MAX_ISKONTO_ORAN"), belge.value(onek + QStringLiteral("MAX_ISKONTO_ORAN")));
    m.insert(QStringLiteral("MAX_ISKONTO_SATIR"), belge.value(onek + QStringLiteral("MAX_ISKONTO_ORAN_SATIR")));
    m.insert(QStringLiteral("MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN"),
             belge.value(onek + QStringLiteral("MAX_ISKONTO_ORAN_ASILDIGI_ZAMAN")));
    return m;
}

// The sign of a code chooses the side. Codes {1, -2} put the entry with ID 1 in tahsilatListe and
// the one with ID -2 in odemeListe.
QVariantMap Yetki::tahsilatOdemeYetkiGetir() const
{
    const QVariantList kodlar = kayitliBelge()
                                    .value(QStringLiteral("YETKI_ROOT"))
                                    .toMap()
                                    .value(QStringLiteral("BELGE_YETKI"))
                                    .toMap()
                                    .value(QStringLiteral("TAHSILAT_ODEME_YETKILERI"))
                                    .toList();
    QList<qint64> arti;
    QList<qint64> eksi;
    for (const QVariant &k : kodlar) {
        if (!KavJson::sayiMi(k))
            continue;
        const qint64 kod = qint64(k.toDouble());
        if (kod > 0)
            arti << kod;
        else if (kod < 0)
            eksi << kod;
    }
    QVariantList tahsilatListe;
    QVariantList odemeListe;
    for (const QVariant &v : Static::tahsilatOdemeListesi()) {
        // An entry without an ID reads as 0 and lands in neither list, since zero codes were
        // dropped above.
        const qint64 id = v.toMap().value(QStringLiteral("ID")).toLongLong();
        if (arti.contains(id))
            tahsilatListe << v;
        if (eksi.contains(id))
            odemeListe << v;
    }
    // The flags follow the codes, not the lists, so a code without a matching entry gives true
    // beside an empty list.
    return {
        {QStringLiteral("tahsilat"), !arti.isEmpty()},
        {QStringLiteral("odeme"), !eksi.isEmpty()},
        {QStringLiteral("tahsilatListe"), tahsilatListe},
        {QStringLiteral("odemeListe"), odemeListe},
    };
}
