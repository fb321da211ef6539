/*
 * Encrypts and decrypts personal text fields, builds the list of readable customers, sends push
 * notifications and plays short sounds. Values come in two forms: the plain one goes through one
 * shared cipher with an IV from the installation settings, while the device-only one carries its
 * own IV behind a prefix, and decryption tells them apart by that prefix. Both forms use the same
 * key, so changing it leaves stored values of either form undecryptable. The customer list is
 * replaced as a whole in Static, and sound errors come back as a snack bar signal.
 */
#include "OrtakNative.h"

#include "KavHttp.h"

#include "BaseRepository.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavVarlik.h"
#include "KurulumAyarlari.h"
#include "SesOynatici.h"
#include "Static.h"

#include <QRandomGenerator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <qcoro/qcoronetworkreply.h>

namespace {
// Columns that musterilerinSifresiniCoz passes through the cipher; a column not named here reaches
// the list as it is stored.
const char *const musteriAlanlari[] = {"DEFINITION_", "DEFINITION2", "INCHARGE", "TAXNR", "TCKNO",
                                       "EMAILADDR", "FAXNR", "TELNRS1", "TELNRS2", "ADDR1",
                                       "ADDR2", "DELIVERYFIRM", "NAME", "SURNAME", "CLCARD_LOCATION"};
}

OrtakNative::OrtakNative(QObject *parent) : QObject(parent), m_oynatici(SesOynatici::olustur())
{
    connect(m_oynatici.get(), &SesOynatici::hata, this, &OrtakNative::sesHatasi);
}

// Defined here because the header only forward-declares SesOynatici, and the unique_ptr needs the
// complete type to delete it.
OrtakNative::~OrtakNative() = default;

const AesCtr &OrtakNative::sifreleyici()
{
    // Built once, on the first call, and kept for the life of the process: a key or IV setting
    // that changes later has no effect here, although the prefixed form reads the key anew each
    // time.
    static const AesCtr aes(KurulumAyarlari::deger(QStringLiteral("NATIVE_AES_ANAHTAR")).toUtf8(),
                            KurulumAyarlari::deger(QStringLiteral("NATIVE_AES_IV")).toUtf8());
    return aes;
}

QString OrtakNative::alanSifrele(const QString &metin)
{
    return sifreleyici().metinSifrele(metin);
}

namespace {
// Base64 has no colon: no value of the fixed-IV form starts with it.
const QString rastgeleIvOneki = QStringLiteral("r1:");
} // namespace

QString OrtakNative::alanCoz(const QString &metin)
{
    if (metin.startsWith(rastgeleIvOneki)) {
        const QStringList parcalar = metin.mid(rastgeleIvOneki.size()).split(QLatin1Char(':'));
        const auto iv = parcalar.size() == 2
            ? QByteArray::fromBase64Encoding(parcalar.at(0).toLatin1(), QByteArray::AbortOnBase64DecodingErrors)
            : QByteArray::FromBase64Result {};
        // A wrong number of parts leaves a default result that still counts as decoded, so the
        // length check is what rejects it. Sixteen bytes is the AES block size; a malformed value
        // comes back unchanged.
        if (!iv || (*iv).size() != 16)
            return metin;
        const AesCtr aes(KurulumAyarlari::deger(QStringLiteral("NATIVE_AES_ANAHTAR")).toUtf8(), *iv);
        return aes.metinCoz(parcalar.at(1));
    }
    return sifreleyici().metinCoz(metin);
}

QString OrtakNative::yerelAlanSifrele(const QString &metin)
{
    QByteArray iv(16, Qt::Uninitialized);
    // Fills the 16 bytes as four 32-bit words.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(iv.data()), iv.size() / int(sizeof(quint32)));
    const AesCtr aes(KurulumAyarlari::deger(QStringLiteral("NATIVE_AES_ANAHTAR")).toUtf8(), iv);
    const QString sifreli = aes.metinSifrele(metin);
    // Without this an empty result would be stored as a prefix and IV with nothing behind them.
    if (sifreli.isEmpty())
        return QString();
    return rastgeleIvOneki + QString::fromLatin1(iv.toBase64()) + QLatin1Char(':') + sifreli;
}

void OrtakNative::musterilerinSifresiniCoz()
{
    QList<QVariantMap> satirlar;
    try {
        // Every customer: the search reads only this list, so a partial list would hide
        // customers from it.
        satirlar = Ortak::makeModifiableResults(BaseRepository(QStringLiteral("M_CLCARD")).getAll({}, std::nullopt, false));
    } catch (const VeritabaniHatasi &) {
        // The list from the previous successful run stays in place.
        return;
    }
    QVariantList yeni;
    yeni.reserve(satirlar.size());
    for (QVariantMap &satir : satirlar) {
        for (const char *alan : musteriAlanlari) {
            const QString ad = QString::fromLatin1(alan);
            const QVariant v = satir.value(ad);
            // A null or absent column becomes an empty text, so each row ends up with all the
            // listed keys.
            const QString metin = (!v.isValid() || v.isNull()) ? QStringLiteral("") : v.toString();
            satir.insert(ad, sifrecoz(metin));
        }
        yeni << satir;
    }
    Static::sifresiCozulmusMusteriListesi() = yeni;
}

QByteArray OrtakNative::bildirimGovdesi(const QString &baslik, const QString &mesaj, qint64 kullaniciId, int modul)
{
    const QVariant firmaId = Static::firma().value(QStringLiteral("KAVFIRMAID"));
    // The company tag is always present, with -2 standing in for an unset company. A user id of 17
    // adds a second tag; 0 or less leaves the push to the whole company.
    QVariantList etiketler{QVariantMap{
        {QStringLiteral("field"), QStringLiteral("tag")},
        {QStringLiteral("key"), QStringLiteral("firma_id")},
        {QStringLiteral("relation"), QStringLiteral("=")},
        {QStringLiteral("value"), (!firmaId.isValid() || firmaId.isNull()) ? QVariant(qlonglong(-2)) : firmaId},
    }};
    if (kullaniciId > 0)
        etiketler << QVariantMap{
            {QStringLiteral("field"), QStringLiteral("tag")},
            {QStringLiteral("key"), QStringLiteral("kullanici_id")},
            {QStringLiteral("relation"), QStringLiteral("=")},
            {QStringLiteral("value"), qlonglong(kullaniciId)},
        };

    const std::pair<const char *, QVariant> uyeler[] = {
        {"app_id", KurulumAyarlari::deger(QStringLiteral("PUSH_APP_ID"))},
        {"isAppInFocus", false},
        {"shown", true},
        {"data", QVariantMap{{QStringLiteral("MODUL"), qlonglong(modul)}}},
        {"buttons", QVariantList()},
        {"included_segments", QVariantList{QStringLiteral("All")}},
        {"tags", etiketler},
        {"headings", QVariantMap{{QStringLiteral("en"), baslik}}},
        {"contents", QVariantMap{{QStringLiteral("en"), mesaj}}},
    };
    // Joined by hand because a QVariantMap sorts its keys, which would put "buttons" ahead of
    // "isAppInFocus".
    QByteArray govde("{");
    bool ilk = true;
    for (const auto &[ad, deger] : uyeler) {
        if (!ilk)
            govde += ',';
        ilk = false;
        govde += KavJson::yaz(QString::fromLatin1(ad)) + ':' + KavJson::yaz(deger);
    }
    govde += '}';
    return govde;
}

QCoro::Task<QVariantMap> OrtakNative::oneSignalBildirimGonder(QString baslik, QString mesaj, qint64 kullaniciId,
                                                              int modul)
{
    const QByteArray govde = bildirimGovdesi(baslik, mesaj, kullaniciId, modul);
    // The caller gets the request that was sent, parsed back into a map, and so learns nothing
    // about delivery.
    const QVariantMap sonuc = KavJson::parse(govde).toMap();

    // The provider's answer and failures are not ours to act on.
    co_await KavHttp().rawHttpPost(QString::fromUtf8(govde));
    co_return sonuc;
}

void OrtakNative::sesCal(const QString &ad)
{
    // With `this` as context the timer is dropped if the object dies first. A sound still playing
    // is stopped, so the latest request wins.
    QTimer::singleShot(48, this, [this, ad] {
        if (m_oynatici->caliyor())
            m_oynatici->durdur();
        m_oynatici->cal(KavVarlik::yol(QStringLiteral("assets/sounds/") + ad));
    });
}

void OrtakNative::sesHatasi()
{
    Q_EMIT snackBar(QString(), Static::getLangData(QStringLiteral("Ses çalınamadı")), 1000);
}

KonumBilgisi OrtakNative::onPlanKonumBilgisiGetir() const
{
    KonumBilgisi k;
    k.timestamp = QDateTime(QDate(2023, 1, 1), QTime(0, 0));
    return k;
}

OrtakNative &ortakNative()
{
    static OrtakNative n;
    return n;
}
