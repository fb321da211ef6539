/*
 * Serves string-keyed settings from one in-memory map and mirrors that map to a file after
 * changes. The public methods reach the map through Depo::al(), which loads or reloads it when the
 * file path differs from the last one. Typed getters and setters are layers over getLocalStorage
 * and setLocalStorageString, so objects, numbers and dates are stored as text and parsed again on
 * reading. Tokens and the user's password pass through a replaceable pair of cipher functions on
 * the way in and out. DepoTekYazim raises a hold count in the same object, and while it is above
 * zero a change is only marked as owed to the file.
 */
#include "KavLocalStorage.h"

#include "DepoTekYazim.h"

#include "OrtakNative.h"
#include "Yetki.h"

#include "DosyaKonumlari.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavTarih.h"
#include "KullaniciOzelligi.h"
#include "OzelDosya.h"
#include "Static.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcDepo, "v806.depo")

namespace {

const QString anahtarPersonel = QStringLiteral("personel");
const QString anahtarYetki = QStringLiteral("yetki");
const QString ozellikAlani = QStringLiteral("OZELLIK_JSON");
const QString anahtarCulture = QStringLiteral("culture");
const QString sifreAlani = QStringLiteral("SLSMAN_PASSWORD");

// The one object of the process, tied to its file: a new file location (a test's own
// folder) loads that file's object.
class Depo
{
public:
    static Depo &al()
    {
        // The hold count lives in this one object and is not reset by a reload, so a hold begun
        // before a change of folder still counts after it.
        static Depo d;
        const QString yol = KavLocalStorage::dosyaYolu();
        if (!d.m_yuklu || d.m_yol != yol) {
            // what the old file was still owed goes to it before another is read
            if (d.m_bekleyen)
                d.dosyayaYaz();
            // The path is compared on each access, so a changed documents folder takes effect at
            // the next read or write without any call to announce it.
            d.yukle(yol);
        }
        return d;
    }

    const QVariantMap &nesne() const { return m_nesne; }

    // A null value is stored under the key rather than removing it, so contains() still answers
    // true for that key afterwards.
    void degistir(const QString &anahtar, const QVariant &deger)
    {
        m_nesne.insert(anahtar, deger);
        yaz();
    }

    void temizle()
    {
        m_nesne.clear();
        yaz();
    }

    void hepsiniDegistir(const QVariantMap &nesne)
    {
        m_nesne = nesne;
        yaz();
    }

    void tutmayaBasla() { ++m_tutan; }

    // Holds may nest: with two held, the first release takes the count from 2 to 1 and writes
    // nothing, the second reaches 0 and writes if a change was marked. A hold without changes
    // leaves the file untouched.
    void tutmayiBitir()
    {
        if (--m_tutan == 0 && m_bekleyen)
            yaz();
    }

private:
    // The path is set before anything else because yaz() below writes to m_yol. The map is emptied
    // first, so values of the previous file never show up under the new one. A file that does not
    // exist yet is created from the empty map, or marked as owed during a hold.
    void yukle(const QString &yol)
    {
        m_yol = yol;
        m_yuklu = true;
        m_nesne.clear();
        QFile f(yol);
        if (!f.exists()) {
            yaz();
            return;
        }
        if (!f.open(QIODevice::ReadOnly)) {
            qCWarning(lcDepo) << "store file cannot be read:" << f.errorString();
            return;
        }
        const QByteArray metin = f.readAll();
        f.close();
        const QVariant v = KavJson::parse(metin);
        if (v.typeId() == QMetaType::QVariantMap) {
            m_nesne = v.toMap();
            return;
        }
        // Not an object: keep the damaged file aside rather than overwrite it unseen.
        const QString yedek = yol + QStringLiteral(".bozuk");
        // QFile::copy refuses to overwrite an existing target, so an earlier copy has to go first.
        // Only the latest damaged file is kept.
        QFile::remove(yedek);
        QFile::copy(yol, yedek);
        OzelDosya::kisitla(yedek);
        qCWarning(lcDepo) << "store file is not a JSON object; a copy was kept as" << yedek;
        yaz();
    }

    void yaz()
    {
        // Each write syncs the file to the disk: changes made together are written once.
        if (m_tutan > 0)
            m_bekleyen = true;
        else
            dosyayaYaz();
    }

    void dosyayaYaz()
    {
        m_bekleyen = false;
        // It holds the token: owner-only, and the rename below keeps the permissions.
        OzelDosya::dosyaHazirla(m_yol);
        // Written to a temporary file and renamed, so a crash never leaves half a file.
        QSaveFile f(m_yol);
        // The tests run in order and stop at the first failure. Without a successful commit() the
        // target keeps its former content, and the failure is only logged: callers go on with the
        // changed map in memory, and the next write sends the whole map again.
        if (!f.open(QIODevice::WriteOnly) || f.write(KavJson::yaz(m_nesne)) < 0 || !f.commit())
            qCWarning(lcDepo) << "store file cannot be written:" << f.errorString();
        OzelDosya::kisitla(m_yol);
    }

    QString m_yol;
    bool m_yuklu = false;
    QVariantMap m_nesne;
    // Number of holds now open; the file is written directly only at 0.
    int m_tutan = 0;
    bool m_bekleyen = false;
};

QString varsayilanSifrele(const QString &metin)
{
    return OrtakNative::yerelAlanSifrele(metin);
}

QString varsayilanSifrecoz(const QString &metin)
{
    return OrtakNative::alanCoz(metin);
}

// Returns a reference to a function-local static: it is built on first use, so the order in which
// source files initialise does not matter, and assigning to the result replaces the cipher for
// later calls.
KavLocalStorage::SifreIslevi &sifreleyici()
{
    static KavLocalStorage::SifreIslevi f = &varsayilanSifrele;
    return f;
}

KavLocalStorage::SifreIslevi &sifreCozucu()
{
    static KavLocalStorage::SifreIslevi f = &varsayilanSifrecoz;
    return f;
}

// The user's properties merged onto the built-in ones.
QVariantMap varsayilanOzellik(const QVariantMap &ozellik)
{
    Yetki y;
    return y.personelOzellikAyarla(ozellik);
}

KavLocalStorage::OzellikIslevi &ozellikAyarlayici()
{
    static KavLocalStorage::OzellikIslevi f = &varsayilanOzellik;
    return f;
}

// Empty text gives an invalid variant, which fails the callers' type checks just as a value of the
// wrong kind does.
QVariant jsonMetniCoz(const QString &metin)
{
    if (metin.isEmpty())
        return {};
    return KavJson::parse(metin.toUtf8());
}

// The restriction in the settings wins over what the user stored, even if its field map is empty.
// Otherwise the stored object is taken whole: it is not merged with the defaults, so a key absent
// from it stays absent.
QVariantMap aramaParametreleri(const QVariantMap &ayarlar, const QString &anahtar, const QVariantMap &varsayilan)
{
    if (ayarlar.value(QStringLiteral("ARAMA_PARAMETRELERINI_KISITLA")).toBool())
        return ayarlar.value(QStringLiteral("ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR")).toMap();
    const QVariant saklanan = jsonMetniCoz(KavLocalStorage().getLocalStorage(anahtar));
    if (saklanan.typeId() == QMetaType::QVariantMap)
        return saklanan.toMap();
    return varsayilan;
}

} // namespace

DepoTekYazim::DepoTekYazim()
{
    Depo::al().tutmayaBasla();
}

DepoTekYazim::~DepoTekYazim()
{
    Depo::al().tutmayiBitir();
}

QString KavLocalStorage::dosyaYolu()
{
    return QDir(DosyaKonumlari::aktif().belgelerKlasoru()).filePath(QStringLiteral("V806"));
}

namespace {
// The service tokens reach the file only through the field encryption.
bool gizliAnahtar(const QString &key)
{
    return key == QLatin1String("token") || key == QLatin1String("tokenEadisyon");
}
} // namespace

// Text comes back as it is, while a value held in the file as a number or object comes back as its
// JSON text. A token that the decipherer answers with null reads as empty, the same as a token
// never stored.
QString KavLocalStorage::getLocalStorage(const QString &key) const
{
    const QVariant v = Depo::al().nesne().value(key);
    if (v.isNull())
        return QString("");
    if (v.typeId() == QMetaType::QString) {
        if (gizliAnahtar(key) && !v.toString().isEmpty()) {
            const QString acik = sifreCozucu()(v.toString());
            return acik.isNull() ? QString("") : acik;
        }
        return v.toString();
    }
    return QString::fromUtf8(KavJson::yaz(v));
}

void KavLocalStorage::setLocalStorageString(const QString &key, const QString &value)
{
    if (gizliAnahtar(key) && !value.isEmpty()) {
        // without an encrypter nothing is kept: the service hands out a new token
        const QString sifreli = sifreleyici()(value);
        Depo::al().degistir(key, sifreli.isEmpty() ? QVariant() : QVariant(sifreli));
        return;
    }
    Depo::al().degistir(key, value.isNull() ? QVariant() : QVariant(value));
}

void KavLocalStorage::clearLocalStorage()
{
    Depo::al().temizle();
}

// Returns the map as stored, with the tokens still enciphered. It is a copy, so later changes to
// the store do not reach it.
QVariantMap KavLocalStorage::tumu() const
{
    return Depo::al().nesne();
}

// The map goes in without passing the cipher, so its tokens must already be in stored form, as
// tumu() gives them. Keys missing from it disappear from the store.
void KavLocalStorage::tumunuYaz(const QVariantMap &nesne)
{
    Depo::al().hepsiniDegistir(nesne);
}

// The language code counts only while the key is absent. With no "de" in the list, "de" stores
// "en", and later calls return that whatever code they pass. A key holding null counts as present,
// so getCulture() then answers "tr".
QString KavLocalStorage::culture(const QString &languageCode)
{
    if (!Depo::al().nesne().contains(anahtarCulture)) {
        QString secilen = QStringLiteral("en");
        for (const QVariant &e : Static::staticListe().value(QStringLiteral("CULTURE_LIST"))) {
            const QVariant id = e.toMap().value(QStringLiteral("ID"));
            if (id.toString() == languageCode) {
                secilen = id.toString();
                break;
            }
        }
        setCulture(secilen);
    }
    return getCulture();
}

QString KavLocalStorage::getCulture() const
{
    const QString c = getLocalStorage(anahtarCulture);
    return c.isEmpty() ? QStringLiteral("tr") : c;
}

void KavLocalStorage::setCulture(const QString &culture)
{
    setLocalStorageString(anahtarCulture, culture);
}

QVariantMap KavLocalStorage::storageServisBilgisiGetirMapped() const
{
    const QVariant v = jsonMetniCoz(getLocalStorage(QStringLiteral("servisBilgisi")));
    if (v.typeId() != QMetaType::QVariantMap)
        throw KayitOkumaHatasi(QStringLiteral("Servis bilgisi seçilmemiş"));
    return v.toMap();
}

void KavLocalStorage::storageServisBilgisiEkle(const QVariantMap &servis)
{
    setLocalStorageString(QStringLiteral("servisBilgisi"), QString::fromUtf8(KavJson::yaz(servis)));
}

// Undoes what storagePersonelEkle did to the password and the properties. A password that is not
// text, such as null, is left alone, and the properties are opened in whichever form they were
// stored, text or object.
QVariantMap KavLocalStorage::storagePersonelGetirMapped() const
{
    const QVariant v = jsonMetniCoz(getLocalStorage(anahtarPersonel));
    if (v.typeId() != QMetaType::QVariantMap)
        return { { QStringLiteral("ID"), qint64(-1) } };
    QVariantMap m = v.toMap();
    const QVariant sifre = m.value(sifreAlani);
    if (sifre.typeId() == QMetaType::QString)
        m.insert(sifreAlani, sifreCozucu()(sifre.toString()));
    const QVariant ozellik = m.value(ozellikAlani);
    if (ozellik.typeId() == QMetaType::QString)
        m.insert(ozellikAlani, KullaniciOzelligi::metniAc(ozellik.toString()));
    else if (ozellik.typeId() == QMetaType::QVariantMap)
        m.insert(ozellikAlani, KullaniciOzelligi::ac(ozellik.toMap()));
    return m;
}

// Expects the password in clear, as storagePersonelGetirMapped returns it; an enciphered one would
// be enciphered again. The rights are worked out from the caller's properties, not from the stored
// form in the copy, and before the first write, so an exception there leaves the store unchanged.
void KavLocalStorage::storagePersonelEkle(const QVariantMap &personel)
{
    QVariantMap kopya = personel;
    const QVariant sifre = kopya.value(sifreAlani);
    if (sifre.typeId() == QMetaType::QString)
        kopya.insert(sifreAlani, sifreleyici()(sifre.toString()));

    QVariantMap saklananOzellik;
    const QVariant ozellik = personel.value(ozellikAlani);
    if (ozellik.typeId() == QMetaType::QVariantMap) {
        saklananOzellik = ozellik.toMap();
        kopya.insert(ozellikAlani, KullaniciOzelligi::sakla(saklananOzellik));
    } else if (ozellik.typeId() == QMetaType::QString) {
        // A text that is not an object counts as none: the built-in properties apply.
        saklananOzellik = jsonMetniCoz(ozellik.toString()).toMap();
        kopya.insert(ozellikAlani, KullaniciOzelligi::metniSakla(ozellik.toString()));
    }
    // the mail password of the properties is kept enciphered in both copies
    const QVariantMap yetki = KullaniciOzelligi::sakla(ozellikAyarlayici()(saklananOzellik));

    // Puts both keys into one file write, so the file does not hold the new user beside the former
    // user's rights.
    DepoTekYazim tek;
    setLocalStorageString(anahtarPersonel, QString::fromUtf8(KavJson::yaz(kopya)));
    setLocalStorageString(anahtarYetki, QString::fromUtf8(KavJson::yaz(yetki)));
}

void KavLocalStorage::setSiralama(const QString &key, qint64 value)
{
    setLocalStorageString(key, QString::number(value));
}

// Empty or non-numeric text fails the conversion and gives -1, so a stored -1 cannot be told from
// nothing stored.
qint64 KavLocalStorage::getSiralama(const QString &key) const
{
    bool ok = false;
    const qint64 v = getLocalStorage(key).toLongLong(&ok);
    return ok ? v : -1;
}

void KavLocalStorage::setAramaParametreleri(const QVariantMap &parametreler)
{
    setLocalStorageString(QStringLiteral("aramaParametreleri"), QString::fromUtf8(KavJson::yaz(parametreler)));
}

QVariantMap KavLocalStorage::getAramaParametreleri() const
{
    static const QVariantMap varsayilan { { QStringLiteral("ADI"), true }, { QStringLiteral("BARKOD"), true },
        { QStringLiteral("KODU"), true }, { QStringLiteral("MIKTAR_KATSAYI"), false },
        { QStringLiteral("SERI_VARYANT_ARAMA"), false } };
    return aramaParametreleri(Static::ayarlarJsonSistem(), QStringLiteral("aramaParametreleri"), varsayilan);
}

void KavLocalStorage::setOrviaAramaParametreleri(const QVariantMap &parametreler)
{
    setLocalStorageString(QStringLiteral("orviaAramaParametreleri"), QString::fromUtf8(KavJson::yaz(parametreler)));
}

// Both the restriction flag and its field map are looked up inside ORVIA_AYARLARI here, not at the
// top level of the settings as in getAramaParametreleri.
QVariantMap KavLocalStorage::getOrviaAramaParametreleri() const
{
    static const QVariantMap varsayilan { { QStringLiteral("TUP_STOK_ADI"), true },
        { QStringLiteral("SERI_NO_SANBAK"), false }, { QStringLiteral("SERI_NO_ENT"), false },
        { QStringLiteral("URETICI_SERI_NO"), false }, { QStringLiteral("EK_BARKOD"), false } };
    return aramaParametreleri(Static::ayarlarJsonSistem().value(QStringLiteral("ORVIA_AYARLARI")).toMap(),
        QStringLiteral("orviaAramaParametreleri"), varsayilan);
}

void KavLocalStorage::setGunSonuTarihi(const QDateTime &tarih)
{
    setLocalStorageString(QStringLiteral("gunSonuTarihi"), KavTarih::servisMetni(tarih));
}

// An unreadable or invalid date is treated like a missing one. The fallback is counted from the
// present moment at each call, so two calls can give different times.
QDateTime KavLocalStorage::getGunSonuTarihi() const
{
    const auto t = KavTarih::oku(getLocalStorage(QStringLiteral("gunSonuTarihi")));
    if (t && t->gecerli())
        return t->zaman;
    return QDateTime::currentDateTime().addDays(-1999);
}

QVariant KavLocalStorage::getLocalStorageJson() const
{
    const QVariant v = jsonMetniCoz(getLocalStorage(QStringLiteral("donusumDetayJson")));
    return v.isValid() ? v : QVariant(QVariantMap());
}

// Only a map whose single entry is ID -1 counts as nobody signed in; a record with further fields
// is returned even if its ID is -1.
QVariantMap KavLocalStorage::personel() const
{
    const QVariantMap m = storagePersonelGetirMapped();
    if (m.size() == 1 && m.value(QStringLiteral("ID")).toLongLong() == -1)
        return {};
    return m;
}

qint64 KavLocalStorage::kullaniciId() const
{
    const QVariant id = storagePersonelGetirMapped().value(QStringLiteral("ID"));
    return id.isNull() ? -1 : id.toLongLong();
}

// An empty function brings back the built-in one. The two must match, since text enciphered by one
// is read by the other, and values already stored are not enciphered anew when the pair changes.
void KavLocalStorage::alanSifrelemeAyarla(SifreIslevi sifrele, SifreIslevi sifrecoz)
{
    sifreleyici() = sifrele ? std::move(sifrele) : SifreIslevi(&varsayilanSifrele);
    sifreCozucu() = sifrecoz ? std::move(sifrecoz) : SifreIslevi(&varsayilanSifrecoz);
}

// Rights already stored under "yetki" stay as they are until the next storagePersonelEkle.
void KavLocalStorage::personelOzellikAyarlayiciAyarla(OzellikIslevi ayarlayici)
{
    ozellikAyarlayici() = ayarlayici ? std::move(ayarlayici) : OzellikIslevi(&varsayilanOzellik);
}
