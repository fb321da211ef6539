// The e-receipt service's part of KavHttp: its own address, account and token.
#include "KavHttp.h"

#include "KavHata.h"
#include "KavJson.h"
#include "Static.h"
#include "YuklemeGostergesi.h"

namespace {

const QString anahtarToken = QStringLiteral("tokenEadisyon");

// A setting that is missing or not text reads as an empty string; a number stored there is not
// converted.
QString ayarMetni(const QString &anahtar)
{
    const QVariant v = Static::ayarlarJsonSistem().value(anahtar);
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

// Both addresses are built on this one, so a missing setting throws before a request is sent.
QString servisKoku()
{
    const QString adres = ayarMetni(QStringLiteral("E_ADISYON_API_SERVIS_ADRESI"));
    if (adres.isEmpty())
        throw KavHata(QStringLiteral("E-Adisyon servis adresi tanımlı değil"));
    return adres;
}

} // namespace

QString KavHttp::servisAdresGetirEAdisyon(const QString &) const
{
    return servisKoku() + QStringLiteral("/eAdisyon/ValidateGibUser");
}

QCoro::Task<void> KavHttp::tokenAlEAdisyon()
{
    const Form form { { QStringLiteral("grant_type"), QStringLiteral("password") },
        { QStringLiteral("username"), ayarMetni(QStringLiteral("E_ADISYON_API_KULLANICI_ADI")) },
        { QStringLiteral("password"), ayarMetni(QStringLiteral("E_ADISYON_API_SIFRE")) } };
    const Basliklar basliklar { { "Content-Type", "application/x-www-form-urlencoded; charset=utf-8" } };
    const HamCevap c = co_await gonder(
        QByteArray("POST"), servisKoku() + QStringLiteral("/token"), basliklar, formKodla(form), servisZamanAsimiMs);
    // Parsed without an error text: a body that is not JSON gives an invalid variant, which the
    // map test below rejects together with lists and plain values.
    const QVariant json = KavJson::parse(c.govde);
    if (json.typeId() != QMetaType::QVariantMap)
        throw KavHata(QStringLiteral("Token cevabı bir JSON nesnesi değil"));
    const QVariant token = json.toMap().value(QStringLiteral("access_token"));
    // A missing or null access_token is stored as empty text, which httpPostEAdisyon counts as
    // having no token.
    m_store.setLocalStorageString(anahtarToken, token.isNull() ? QString() : token.toString());
}

// `json` is taken by value because the coroutine suspends: its frame needs its own copy, which is
// sent again on each attempt.
QCoro::Task<QVariant> KavHttp::httpPostEAdisyon(QString json, bool showLoading)
{
    AcikYukleme yukleme(showLoading);
    try {
        // At most three checks and two token renewals: a request sent without a token,
        // or refused with 401, counts one attempt.
        for (;;) {
            const QString adres = servisAdresGetirEAdisyon();
            const QString token = m_store.getLocalStorage(anahtarToken);
            const Basliklar basliklar { { "Authorization", "Bearer " + token.toUtf8() },
                { "content-type", "application/json" } };
            const HamCevap c = co_await gonder(QByteArray("POST"), adres, basliklar, json.toUtf8(), servisZamanAsimiMs);
            yukleme.kapat();
            // Any status but 401 counts as an answer if its body parses. An answer to a request
            // sent without a token is not used, whatever its status.
            if (c.status != 401 && !token.isEmpty()) {
                QString hata;
                const QVariant cevap = KavJson::parse(c.govde, &hata);
                if (!hata.isEmpty())
                    throw KavHata(hata);
                Static::baglantiDurumuNotifier().setValue(true);
                eAdisyonDenemeSayisi = 0;
                co_return cevap;
            }
            // The counter is a member, so it is set back to 0 before each co_return. Attempts 1
            // and 2 go on to renew the token; the third gives up with code 401.
            if (++eAdisyonDenemeSayisi >= 3) {
                eAdisyonDenemeSayisi = 0;
                co_return QVariantMap { { QStringLiteral("code"), QStringLiteral("401") },
                    { QStringLiteral("message"), QStringLiteral("token alınamadı") } };
            }
            co_await tokenAlEAdisyon();
        }
    } catch (const std::exception &) {
    }
    // Reached only through the catch above, when sending, parsing or renewing threw. The stored
    // token is blanked, so a later call has to renew it before it accepts an answer.
    Static::baglantiDurumuNotifier().setValue(false);
    yukleme.kapat();
    m_store.setLocalStorageString(anahtarToken, QString(""));
    eAdisyonDenemeSayisi = 0;
    co_return QVariantMap { { QStringLiteral("code"), QStringLiteral("850") } };
}
