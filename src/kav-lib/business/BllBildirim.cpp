/*
 * Sends a notification by SMS, mail or push and records it on the server. bildirimGonder drives
 * the rest: it picks the templates, works out the recipients, fills each template once, then goes
 * through every pair of recipient and template, sending by the template's TUR and posting a
 * record. Filling the text and showing hints go through two replaceable functions with plain
 * defaults. The sending methods use the object's HTTP client after suspending, so the object must
 * stay alive until the returned task has ended.
 */
#include "BllBildirim.h"

#include "KavJson.h"
#include "KurulumAyarlari.h"
#include "M_BILDIRIM.h"
#include "Ortak.h"
#include "OrtakNative.h"
#include "Static.h"
#include "TamIndirme.h"
#include "Yetki.h"

#include <QDebug>
#include <QSet>
#include <QStringList>
#include <exception>

namespace {

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QString ayar(const QString &ad)
{
    return metin(Static::ayarlarJsonSistem().value(ad));
}

// Turns the brackets of a stored JSON array into commas, so that each element has a comma on both
// sides: "[3,14]" becomes ",3,14,". A search for ",3," then finds 3 but not 13. Elements must be
// stored without spaces for this to match.
QString dizi(const QString &kolon)
{
    return QStringLiteral("REPLACE(REPLACE(%1, '[', ','), ']', ',')").arg(kolon);
}

// Going through text accepts both 12 and "12"; an element that is not a whole number becomes 0. An
// absent value reads as an empty list, which the template built from arguments relies on, as it
// has no client list.
QList<qint64> tamsayilar(const QVariant &jsonDizi)
{
    QList<qint64> l;
    const QString m = jsonDizi.isNull() || !jsonDizi.isValid() ? QStringLiteral("[]") : jsonDizi.toString();
    for (const QVariant &v : KavJson::metindenListe(m))
        l.append(v.toString().toLongLong());
    return l;
}

// The recipient's own TELEFON and MAIL; nothing when its properties cannot be read.
std::optional<QVariantMap> iletisim(const QVariantMap &kullanici)
{
    const QVariant ozellik = kullanici.value(QStringLiteral("OZELLIK_JSON"));
    if (ozellik.typeId() != QMetaType::QString)
        return std::nullopt;
    QString hata;
    const QVariant belge = KavJson::parse(ozellik.toString().toUtf8(), &hata);
    if (!hata.isEmpty() || belge.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return Yetki::kullaniciOzellikleri(kullanici).value(QStringLiteral("KULLANICI_OZELLIK")).toMap();
}

} // namespace

// Returns a reference so that the program can put its own filler in place. The default passes the
// text through unchanged and gives no customer phone or mail, so no customer is written to until
// it is replaced.
BllBildirim::SablonDoldurucu &BllBildirim::sablonHazirla()
{
    static SablonDoldurucu f = [](QString icerik, qint64, int) -> QCoro::Task<QVariantMap> {
        co_return QVariantMap{{QStringLiteral("mesaj"), icerik}, {QStringLiteral("telefon"), QString()},
                              {QStringLiteral("mail"), QString()}};
    };
    return f;
}

// Replaceable in the same way; the default only writes the hint to the log.
BllBildirim::Bilgi &BllBildirim::snackBar()
{
    static Bilgi f = [](QString baslik, QString mesaj, int) { qInfo().noquote() << baslik << mesaj; };
    return f;
}

QCoro::Task<void> BllBildirim::syncBildirimSablonlari(bool showLoading)
{
    TamIndirme::Cagri cagri;
    cagri.path = QStringLiteral("/Bildirim/BildirimleriGetirKullaniciBazli");
    cagri.showLoading = showLoading;
    cagri.sadeceBasari = true;
    TamIndirme::Okuyucu okuyucu = TamIndirme::tekTablo(tabloAdi(), M_BILDIRIM::tanim());
    ArtimliIndirme::Modul modul { QStringLiteral("bildirim"), Static::getLangData(QStringLiteral("bildirim_sablonlari")) };
    try {
        co_await TamIndirme::arkadaDoldur(m_http, std::move(cagri), std::move(okuyucu), std::move(modul));
    } catch (const std::exception &e) {
        // The error ends here, so the caller cannot tell a failed write from a finished download.
        qWarning() << "Bildirim şablonları yazılamadı:" << e.what();
    }
}

// Finds the templates whose module list and client list both hold the given ids. For module 5 the
// first pattern is "%,5,%", which fits the comma form made by dizi().
QList<QVariantMap> BllBildirim::sablonlar(int modulID, qint64 kullaniciId) const
{
    return Ortak::makeModifiableResults(getAllWithSpecificQuery(
        dizi(QStringLiteral("MODUL_JSON_ARRAY")) + QStringLiteral(" LIKE ? AND ")
            + dizi(QStringLiteral("TBX_CLIENT_JSON_ARRAY")) + QStringLiteral(" LIKE ?"),
        {QStringLiteral("%,%1,%").arg(modulID), QStringLiteral("%,%1,%").arg(kullaniciId)}));
}

// Reads the rows whose column holds one of the values, with one placeholder for each distinct
// value: 4, 4, 9 gives "IN (?,?)". The column name goes into the SQL as it is, so it must be a
// fixed name from the code. bildirimGonder returns before this call when its list is empty.
QList<QVariantMap> BllBildirim::satirlarIn(const BaseRepository &depo, const QString &kolon,
                                            const QList<qint64> &degerler)
{
    QStringList yerler;
    QVariantList baglar;
    QSet<qint64> gorulen;
    for (qint64 d : degerler) {
        if (gorulen.contains(d))
            continue;
        gorulen.insert(d);
        yerler << QStringLiteral("?");
        baglar << d;
    }
    return depo.getAllWithSpecificQuery(kolon + QStringLiteral(" IN (") + yerler.join(QLatin1Char(',')) + QLatin1Char(')'),
                                   baglar);
}

QList<qint64> BllBildirim::getYoneticiIDList() const
{
    QList<qint64> l;
    // A user with AUTH_ID 1 gets an empty list, so administrators are not looked up for their own
    // actions.
    if (m_localStorage.storagePersonelGetirMapped().value(QStringLiteral("AUTH_ID")).toLongLong() == 1)
        return l;
    BaseRepository kullanicilar(QStringLiteral("M_USER"));
    for (const QVariantMap &s : kullanicilar.getAll({{QStringLiteral("AUTH_ID"), 1}}))
        l.append(s.value(QStringLiteral("ID")).toString().toLongLong());
    return l;
}

QCoro::Task<void> BllBildirim::bildirimGonder(int modulID, QList<qint64> kullaniciIDList, QString baslik,
                                              qint64 belgeID, QString icerik, QList<qint64> salesmanIDList, int turID)
{
    try {
        const QVariantMap ben = m_localStorage.storagePersonelGetirMapped();
        const qint64 benId = ben.value(QStringLiteral("ID"), qint64(-1)).toLongLong();
        // With turID below 1 the stored templates of this module and user are used; otherwise the
        // arguments form a single template whose TUR is turID, and the stored ones are not read.
        const QList<QVariantMap> sablonListesi = turID < 1
            ? sablonlar(modulID, benId)
            : QList<QVariantMap>{{{QStringLiteral("ID"), -1}, {QStringLiteral("ICERIK"), icerik},
                                  {QStringLiteral("BASLIK"), baslik}, {QStringLiteral("TUR"), turID}}};
        const QList<qint64> yoneticiler = getYoneticiIDList();

        QList<qint64> alicilar = kullaniciIDList;
        // Recipients are worked out only when the caller names neither users nor salesmen. The
        // clients listed in the templates come first; if there are none, the user's parent, then
        // the user alone when AUTH_ID is 1, and last the administrators.
        if (kullaniciIDList.isEmpty() && salesmanIDList.isEmpty()) {
            for (const QVariantMap &s : sablonListesi)
                alicilar += tamsayilar(s.value(QStringLiteral("TBX_CLIENT_JSON_ARRAY")));
            if (alicilar.isEmpty()) {
                if (ben.value(QStringLiteral("PARENT_ID")).toLongLong() > 0)
                    alicilar = {ben.value(QStringLiteral("PARENT_ID")).toLongLong()};
                else if (ben.value(QStringLiteral("AUTH_ID")).toLongLong() == 1)
                    alicilar = {benId};
                else
                    alicilar = yoneticiler;
            }
        }

        const BaseRepository kullanicilar(QStringLiteral("M_USER"));
        // Salesmen take precedence: when both lists are given, the user ids are ignored and the
        // rows are matched on SLSMAN_REF instead of ID.
        const QList<qint64> &degerler = salesmanIDList.isEmpty() ? alicilar : salesmanIDList;
        if (degerler.isEmpty() || sablonListesi.isEmpty())
            co_return;
        const QList<QVariantMap> kisiler = satirlarIn(
            kullanicilar, salesmanIDList.isEmpty() ? QStringLiteral("ID") : QStringLiteral("SLSMAN_REF"), degerler);

        // The message of each template, and whether its customer has been told.
        QList<std::optional<QVariantMap>> dolu(sablonListesi.size());
        // One flag per template, since the customer is the same for all recipients: three
        // recipients of one SMS template mean three messages to them but one to the customer.
        QList<bool> musteriyeSms(sablonListesi.size(), false);
        QList<bool> musteriyeMail(sablonListesi.size(), false);

        for (const QVariantMap &kisi : kisiler) {
            const std::optional<QVariantMap> kendi = iletisim(kisi);
            // The person is not skipped: phone and mail stay empty, but a push, the customer's
            // message and the record below still go ahead.
            if (!kendi)
                snackBar()(Static::getLangData(QStringLiteral("Bilgi")),
                    Static::getLangData(
                        QStringLiteral("Lütfen bildirim gönderilmesi için kullanıcı özelliklerini bir kez kaydedin.")),
                    2000);
            const QString telefon = kendi ? metin(kendi->value(QStringLiteral("TELEFON"))) : QString();
            const QString mail = kendi ? metin(kendi->value(QStringLiteral("MAIL"))) : QString();
            const qint64 kisiId = kisi.value(QStringLiteral("ID")).toLongLong();

            for (qsizetype i = 0; i < sablonListesi.size(); ++i) {
                const QVariantMap &sablon = sablonListesi.at(i);
                // The filled text depends on the template, the document and the module, not on the
                // recipient, so the first recipient's result is reused for the others.
                if (!dolu[i])
                    dolu[i] = co_await sablonHazirla()(metin(sablon.value(QStringLiteral("ICERIK"))), belgeID, modulID);
                const QString mesaj = metin(dolu[i]->value(QStringLiteral("mesaj")));
                const QString musteriTelefon = metin(dolu[i]->value(QStringLiteral("telefon")));
                const QString musteriMail = metin(dolu[i]->value(QStringLiteral("mail")));
                const QString sablonBaslik = metin(sablon.value(QStringLiteral("BASLIK")));
                QVariantMap itme;
                switch (sablon.value(QStringLiteral("TUR")).toInt()) {
                case 1:
                    if (!telefon.isEmpty())
                        co_await smsGonder(mesaj, telefon);
                    if (!musteriTelefon.isEmpty() && !musteriyeSms[i]) {
                        // Set before the sending, so an SMS reported as failed is not tried again
                        // with the next recipient.
                        musteriyeSms[i] = true;
                        co_await smsGonder(mesaj, musteriTelefon);
                    }
                    break;
                case 2:
                    if (!mail.isEmpty())
                        co_await mailGonder(sablonBaslik, mesaj, mail);
                    if (!musteriMail.isEmpty() && !musteriyeMail[i]) {
                        musteriyeMail[i] = true;
                        co_await mailGonder(sablonBaslik, mesaj, musteriMail);
                    }
                    break;
                case 3:
                    // The push is addressed by user id and needs no phone or mail. Its answer is
                    // kept for the record; for the other kinds itme stays empty.
                    itme = co_await ortakNative().oneSignalBildirimGonder(sablonBaslik, mesaj, kisiId, modulID);
                    break;
                default:
                    break;
                }
                // Posted for each pair of recipient and template, even when there was no address
                // to send to.
                co_await setBildirimHareket(sablonBaslik, mesaj, kisiId, modulID, itme);
            }
        }
    } catch (const std::exception &e) {
        // An exception ends the whole run: recipients and templates still to come are dropped,
        // while messages already sent stay sent.
        qWarning() << "Bildirim gönderimi durdu:" << e.what();
    }
}

// Takes the country code out after formatting, so that "+90" followed by ten digits leaves just
// those ten.
QString BllBildirim::smsNumarasi(const QString &telefon)
{
    QString n = Ortak::phoneFormat(telefon);
    n.remove(QStringLiteral("+90"));
    return n;
}

// Sends one SMS with either the installation's own account or the one in the company settings, as
// marluneBilgileriIle says. The result is that of the HTTP call; bildirimGonder does not look at
// it.
QCoro::Task<bool> BllBildirim::smsGonder(QString mesaj, QString telefon, bool marluneBilgileriIle)
{
    QString kullanici;
    QString sifre;
    QString gonderen;
    if (marluneBilgileriIle) {
        kullanici = KurulumAyarlari::deger(QStringLiteral("SMS_KURULUM_KULLANICI_ADI"));
        sifre = KurulumAyarlari::deger(QStringLiteral("SMS_KURULUM_SIFRE"));
        gonderen = QStringLiteral("MARLUNE");
    } else {
        kullanici = ayar(QStringLiteral("TELSAM_KULLANICI_ADI"));
        sifre = ayar(QStringLiteral("TELSAM_SIFRE"));
        gonderen = ayar(QStringLiteral("TELSAM_GONDERICI_BILGI"));
    }
    const KavHttp::Sorgu sorgu{{QStringLiteral("cmd"), QStringLiteral("sendsms")},
                               {QStringLiteral("kullanici"), kullanici},
                               {QStringLiteral("sifre"), sifre},
                               {QStringLiteral("mesaj"), mesaj},
                               {QStringLiteral("baslik"), gonderen},
                               {QStringLiteral("gsm"), smsNumarasi(telefon)},
                               {QStringLiteral("nlss"), QStringLiteral("1")}};
    // The same account goes into the query and into a Basic header, which is the Base64 form of
    // "user:password": "a:b" becomes "YTpi".
    const QString yetki = QStringLiteral("Basic ")
        + QString::fromLatin1((kullanici + QLatin1Char(':') + sifre).toUtf8().toBase64());
    co_return co_await m_http.rawHttpGet(sorgu, yetki);
}

// The mail is not sent from here: the text goes to the service together with the sender's account
// and the SMTP settings, as one JSON text in the form field "mail". The answer is not checked.
QCoro::Task<void> BllBildirim::mailGonder(QString baslik, QString icerik, QString alici)
{
    const QVariantMap istek{{QStringLiteral("BASLIK"), baslik},
                            {QStringLiteral("ICERIK"), icerik},
                            {QStringLiteral("ALICI"), alici},
                            {QStringLiteral("GONDERICI"), Static::ayarlarJsonSistem().value(QStringLiteral("YANDEX_MAIL"))},
                            {QStringLiteral("GONDERICI_SIFRE"),
                             Static::ayarlarJsonSistem().value(QStringLiteral("YANDEX_MAIL_SIFRE"))},
                            {QStringLiteral("SMTP_ADRES"), Static::ayarlarJsonSistem().value(QStringLiteral("SMTP_ADRES"))},
                            {QStringLiteral("SMTP_PORT"), Static::ayarlarJsonSistem().value(QStringLiteral("SMTP_PORT"))},
                            {QStringLiteral("ENABLE_SSL"), Static::ayarlarJsonSistem().value(QStringLiteral("ENABLE_SSL"))}};
    KavHttp::Form form;
    form.insert(QStringLiteral("mail"), QString::fromUtf8(KavJson::yaz(istek)));
    co_await m_http.httpPost(QStringLiteral("/Bildirim/BildirimMailiGonder"), form);
}

// Posts the record of one notification, with the logged-in user as sender and alanID as recipient.
// TUR_ID is a fixed 3 and does not follow the template's TUR; jsonData carries the answer of a
// push.
QCoro::Task<void> BllBildirim::setBildirimHareket(QString baslik, QString icerik, qint64 alanID, int modulID,
                                                  QVariantMap jsonData)
{
    const QVariantMap kayit{
        {QStringLiteral("GONDEREN_TBX_CLIENT_ID"), m_localStorage.storagePersonelGetirMapped().value(QStringLiteral("ID"))},
        {QStringLiteral("ALAN_TBX_CLIENT_ID"), alanID},
        {QStringLiteral("TUR_ID"), 3},
        {QStringLiteral("MODUL_ID"), modulID},
        {QStringLiteral("BASLIK"), baslik},
        {QStringLiteral("ICERIK"), icerik},
        {QStringLiteral("DURUMU"), 0},
        // Nothing posted is written as the JSON text of the string "{}".
        {QStringLiteral("JSON_DATA"), jsonData.isEmpty() ? QStringLiteral("\"{}\"")
                                                         : QString::fromUtf8(KavJson::yaz(jsonData))}};
    KavHttp::Form form;
    form.insert(QStringLiteral("bildirimHareketJson"), QString::fromUtf8(KavJson::yaz(kayit)));
    co_await m_http.httpPost(QStringLiteral("/Bildirim/BildirimHareketEkleNesnel"), form);
}
