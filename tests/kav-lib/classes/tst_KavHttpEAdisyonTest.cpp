/*
 * Runs KavHttp::httpPostEAdisyon against a local FakeService and checks the requests it sends, the
 * answer it returns and the state it leaves. init points the E_ADISYON settings at the fake
 * service, and each test then installs handlers that accept or refuse a bearer token. On a 401 the
 * client asks /token for a new token, stores it under tokenEadisyon and repeats the check. The
 * stored token, the connection notifier and the loading counters are shared with the client, so
 * init resets the notifier and the counters before each test and data row.
 */
#include "FakeService.h"
#include "KavBekle.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"
#include "YuklemeGostergesi.h"

#include <QTest>
#include <memory>

namespace {

// The counters are static because ayarla takes ownership of the instance, which leaves the tests
// no pointer to read them through.
struct SayanYukleme : YuklemeGostergesi
{
    static inline int acilan = 0;
    static inline int kapanan = 0;
    void showLoading(const QString &) override { ++acilan; }
    void kapat() override { ++kapanan; }
};

const QString kontrolYolu = QStringLiteral("/eAdisyon/ValidateGibUser");
const QString govde = QStringLiteral(R"({"IdentifierList":["1234567890"]})");
const QByteArray mukellef = R"([{"Invoice":1,"InvoicePkList":[{"Title":"A","Alias":"urn:pk"}]}])";

// The result when every attempt was refused. The code is the text "401", not a number, and the
// comparison is on the whole map.
QVariantMap hata401()
{
    return { { QStringLiteral("code"), QStringLiteral("401") },
        { QStringLiteral("message"), QStringLiteral("token alınamadı") } };
}

// The result when the address is unusable, the body is not JSON or the connection drops; it
// carries no message key.
QVariantMap hata850()
{
    return { { QStringLiteral("code"), QStringLiteral("850") } };
}

} // namespace

class KavHttpEAdisyonTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // A separate object from the one KavHttp uses, yet both see the same stored token, so a test
    // can plant a token here and read back what the client saved.
    KavLocalStorage m_depo;

    // The check answers 401 unless the request carries the given token.
    void kontrolIsleyici(const QByteArray &gecerliToken)
    {
        // The token is captured by value: the handler runs later, when the reference parameter may
        // no longer be valid.
        m_servis->isleyici(kontrolYolu, [gecerliToken](const FakeService::Istek &i) {
            if (i.header("Authorization") != "Bearer " + gecerliToken)
                return FakeService::json(QByteArray(), 401);
            return FakeService::json(mukellef);
        });
    }

    QString token() const { return m_depo.getLocalStorage(QStringLiteral("tokenEadisyon")); }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>(false);
        m_servis = std::make_unique<FakeService>();
        // The service has to exist by now, since its address goes into the settings.
        Static::ayarlarJsonSistem().insert(QStringLiteral("E_ADISYON_API_SERVIS_ADRESI"), m_servis->adres());
        Static::ayarlarJsonSistem().insert(QStringLiteral("E_ADISYON_API_KULLANICI_ADI"), QStringLiteral("firma"));
        Static::ayarlarJsonSistem().insert(QStringLiteral("E_ADISYON_API_SIFRE"), QStringLiteral("s3cr&t"));
        // Starts as true so that a test can tell a failure that turns it off from a run that
        // leaves it alone.
        Static::baglantiDurumuNotifier().setValue(true);
        SayanYukleme::acilan = SayanYukleme::kapanan = 0;
        YuklemeGostergesi::ayarla(std::make_unique<SayanYukleme>());
    }

    void cleanup()
    {
        YuklemeGostergesi::ayarla(nullptr);
        m_servis.reset();
        m_ortam.reset();
    }

    void ilkKontrolTokenAlirVeGercekCevabiVerir()
    {
        m_servis->tokenVer(QStringLiteral("eat"));
        kontrolIsleyici("eat");
        KavHttp http;
        const QVariant cevap = bekle(http.httpPostEAdisyon(govde, true));
        QCOMPARE(cevap, KavJson::parse(mukellef));

        // The check without a token gets 401, /token gives "eat", and the repeated check succeeds:
        // three requests in this order.
        QCOMPARE(m_servis->istekler.size(), 3);
        const FakeService::Istek &ilk = m_servis->istekler.at(0);
        QCOMPARE(ilk.path, kontrolYolu);
        // trimmed() accepts the header with or without a space after Bearer, as no token is stored
        // yet.
        QCOMPARE(ilk.header("Authorization").trimmed(), QByteArray("Bearer"));
        QCOMPARE(ilk.header("content-type"), QByteArray("application/json"));
        QCOMPARE(ilk.body, govde.toUtf8());
        const FakeService::Istek &tokenIstegi = m_servis->istekler.at(1);
        QCOMPARE(tokenIstegi.path, QStringLiteral("/token"));
        QCOMPARE(tokenIstegi.header("Authorization"), QByteArray());
        // The & in the password must arrive inside its value; sent unescaped, it would end the
        // field at "s3cr".
        QCOMPARE(tokenIstegi.form,
            (QMap<QString, QString> {
                { "grant_type", "password" }, { "username", "firma" }, { "password", "s3cr&t" } }));
        QCOMPARE(m_servis->istekler.at(2).header("Authorization"), QByteArray("Bearer eat"));
        QCOMPARE(token(), QStringLiteral("eat"));
        QCOMPARE(http.eAdisyonDenemeSayisi, 0);
        // One call opens and closes the indicator once, although it sent three requests.
        QCOMPARE(SayanYukleme::acilan, 1);
        QCOMPARE(SayanYukleme::kapanan, 1);

        // With the token stored the next check is a single request.
        m_servis->temizle();
        QCOMPARE(bekle(http.httpPostEAdisyon(govde)), KavJson::parse(mukellef));
        QCOMPARE(m_servis->istekler.size(), 1);
    }

    void hepYetkisizUcKontrolIkiToken_data()
    {
        QTest::addColumn<QByteArray>("tokenCevabi");
        QTest::newRow("service refuses every token") << QByteArray(R"({"access_token":"t"})");
        QTest::newRow("wrong account: no access_token") << QByteArray(R"({"error":"invalid_grant"})");
    }

    // Each round goes check, token, check, token, check, and the third 401 is returned to the
    // caller. A token answer without access_token uses up an attempt just like a refused token.
    void hepYetkisizUcKontrolIkiToken()
    {
        QFETCH(QByteArray, tokenCevabi);
        m_servis->isleyici(QStringLiteral("/token"),
            [tokenCevabi](const FakeService::Istek &) { return FakeService::json(tokenCevabi); });
        kontrolIsleyici("asla");
        KavHttp http;
        // The second round reuses the same KavHttp: an attempt count left over from the first
        // would change the number of requests.
        for (int tur = 0; tur < 2; ++tur) {
            // Clears the recorded requests so each round counts from zero; the handlers stay in
            // place.
            m_servis->temizle();
            QCOMPARE(bekle(http.httpPostEAdisyon(govde, true)), QVariant(hata401()));
            QCOMPARE(m_servis->isteklerYolu(kontrolYolu).size(), 3);
            QCOMPARE(m_servis->isteklerYolu(QStringLiteral("/token")).size(), 2);
            QCOMPARE(http.eAdisyonDenemeSayisi, 0);
        }
        QCOMPARE(SayanYukleme::acilan, 2);
        QCOMPARE(SayanYukleme::kapanan, 2);
    }

    // A stored token that the service refuses costs one extra check and one token request: "eski"
    // gets 401, "yeni" is fetched and accepted.
    void suresiDolanTokenBirKezYenilenir()
    {
        m_depo.setLocalStorageString(QStringLiteral("tokenEadisyon"), QStringLiteral("eski"));
        m_servis->tokenVer(QStringLiteral("yeni"));
        kontrolIsleyici("yeni");
        KavHttp http;
        QCOMPARE(bekle(http.httpPostEAdisyon(govde)), KavJson::parse(mukellef));
        QCOMPARE(m_servis->isteklerYolu(kontrolYolu).size(), 2);
        QCOMPARE(m_servis->isteklerYolu(QStringLiteral("/token")).size(), 1);
        QCOMPARE(http.eAdisyonDenemeSayisi, 0);
        QVERIFY(Static::baglantiDurumuNotifier().value());
    }

    void cevapBicimiNeOlursaOlsunAynenDoner()
    {
        m_depo.setLocalStorageString(QStringLiteral("tokenEadisyon"), QStringLiteral("t"));
        // The status is 500 but the body is valid JSON, so the body itself is returned instead of
        // the 850 result.
        m_servis->isleyici(
            kontrolYolu, [](const FakeService::Istek &) { return FakeService::json(R"({"Mesaj":"yok"})", 500); });
        QCOMPARE(bekle(KavHttp().httpPostEAdisyon(govde)),
            QVariant(QVariantMap { { QStringLiteral("Mesaj"), QStringLiteral("yok") } }));
    }

    void basarisizlik_data()
    {
        QTest::addColumn<QVariant>("adres");
        QTest::addColumn<int>("ariza");
        QTest::newRow("address empty") << QVariant(QString("")) << int(FakeService::Ariza::Yok);
        QTest::newRow("address not a text") << QVariant(qint64(5)) << int(FakeService::Ariza::Yok);
        // An invalid QVariant means the row keeps the address set by init.
        QTest::newRow("body not JSON") << QVariant() << int(FakeService::Ariza::BozukGovde);
        QTest::newRow("connection dropped") << QVariant() << int(FakeService::Ariza::BaglantiKes);
    }

    void basarisizlik()
    {
        QFETCH(QVariant, adres);
        QFETCH(int, ariza);
        // An empty string is still a valid QVariant, so the "address empty" row does replace the
        // address.
        if (adres.isValid())
            Static::ayarlarJsonSistem().insert(QStringLiteral("E_ADISYON_API_SERVIS_ADRESI"), adres);
        // The handler accepts this token, so a 401 cannot be the cause of the failure; only the
        // address or the added fault can.
        m_depo.setLocalStorageString(QStringLiteral("tokenEadisyon"), QStringLiteral("t"));
        kontrolIsleyici("t");
        m_servis->arizaEkle(FakeService::Ariza(ariza));
        KavHttp http;
        QCOMPARE(bekle(http.httpPostEAdisyon(govde, true)), QVariant(hata850()));
        // The failure also wipes the stored token, even though the service would have accepted it.
        QCOMPARE(token(), QString(""));
        QVERIFY(!Static::baglantiDurumuNotifier().value());
        QCOMPARE(http.eAdisyonDenemeSayisi, 0);
        QCOMPARE(SayanYukleme::acilan, 1);
        QCOMPARE(SayanYukleme::kapanan, 1);
    }

    // The path argument has no effect on the result: "/baska" still gives the fixed check path
    // after the configured address.
    void kontrolAdresi()
    {
        Static::ayarlarJsonSistem().insert(
            QStringLiteral("E_ADISYON_API_SERVIS_ADRESI"), QStringLiteral("https://e.ornek"));
        QCOMPARE(KavHttp().servisAdresGetirEAdisyon(QStringLiteral("/baska")),
            QStringLiteral("https://e.ornek/eAdisyon/ValidateGibUser"));
    }
};

KAV_TEST(KavHttpEAdisyonTest)
#include "tst_KavHttpEAdisyonTest.moc"
