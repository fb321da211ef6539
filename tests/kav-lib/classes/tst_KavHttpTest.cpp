/*
 * Drives KavHttp end to end against FakeService, a local service that records the requests it
 * receives, and checks both what was sent and the IslemSonucu that comes back. init builds a fresh
 * environment and service for each test, stores the service's address, sets the connection flag
 * and installs a counting overlay; cleanup undoes this. A typical test scripts an answer or a
 * fault, runs a call to its end with bekle, then compares istekler, the result, the flag and the
 * overlay counts. The flag, overlay, timeout, exit hook and installed addresses are shared by the
 * whole process, so whatever a test changes must be put back before the next one.
 */
#include "DosyaPaylasimi.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavSql.h"
#include "KavTestRegistry.h"
#include "KaydedenPaylasim.h"
#include "Static.h"
#include "TestOrtami.h"
#include "YuklemeGostergesi.h"

#include <QElapsedTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Counts how often the overlay is opened and closed. The counters are static because the instance
// is handed over to YuklemeGostergesi::ayarla and the tests keep no pointer to it; they outlive
// that instance, so init has to zero them.
struct SayanYukleme : YuklemeGostergesi
{
    static inline int acilan = 0;
    static inline int kapanan = 0;
    static inline QStringList metinler;
    void showLoading(const QString &text) override
    {
        ++acilan;
        metinler << text;
    }
    void kapat() override { ++kapanan; }
};

// Builds a service answer with a chosen code; std::nullopt gives an answer without one. The
// payload is a list with exactly one row, so a test can tell a kept payload (size 1) from a
// dropped one (size 0).
IslemSonucu sonuc(std::optional<qint64> kod, const QString &mesaj = QStringLiteral("m"))
{
    IslemSonucu s;
    s.Sonuc = kod;
    s.SonucMesaji = mesaj;
    s.SonucJSON = QVariantList { QVariantMap { { QStringLiteral("A"), qint64(1) } } };
    return s;
}

} // namespace

class KavHttpTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // Stays the same object for the whole class while init replaces the environment, so the
    // service address has to be stored again after each new TestOrtami.
    KavLocalStorage m_depo;

    // Chooses the service that httpGet and httpPost talk to: they send to this address, then /api,
    // then the path given by the caller.
    void servisSec(const QString &adres) { m_depo.storageServisBilgisiEkle({ { QStringLiteral("Adres"), adres } }); }

    // Signs a user in by storing the record. The ID comes back as client_id=42 in the query, and
    // the name and password come back in the token request. The password contains &, = and a
    // non-ASCII letter, so a form body that did not escape it would break into other fields.
    void kullaniciGir()
    {
        m_depo.storagePersonelEkle(
            { { QStringLiteral("ID"), qint64(42) }, { QStringLiteral("SLSMAN_USERNAME"), QStringLiteral("ali") },
                { QStringLiteral("SLSMAN_PASSWORD"), QStringLiteral("p&s=ş") } });
    }

    // Reads the shared connection flag, which the calls clear when they fail and set again when a
    // readable answer arrives.
    bool baglanti() const { return Static::baglantiDurumuNotifier().value(); }

private Q_SLOTS:
    // Qt Test runs this before each test function, and before each row of a data-driven one. The
    // service has to be running before its address can be stored.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        servisSec(m_servis->adres());
        // Starting from true makes a failed call visible as a change. Tests that expect a call to
        // set the flag put it to false first.
        Static::baglantiDurumuNotifier().setValue(true);
        SayanYukleme::acilan = SayanYukleme::kapanan = 0;
        SayanYukleme::metinler.clear();
        YuklemeGostergesi::ayarla(std::make_unique<SayanYukleme>());
    }

    // Runs after a failed test as well, so settings restored here do not depend on a test reaching
    // its last line.
    void cleanup()
    {
        YuklemeGostergesi::ayarla(nullptr);
        // Two minutes, 120000 ms; zamanAsimi lowers this to 300 ms and would otherwise leave later
        // tests with that limit.
        KavHttp::servisZamanAsimiMs = 2 * 60 * 1000;
        // The 99999 tests install a lambda that holds a reference to a local list. Left in place,
        // it would write to a list that no longer exists.
        KavHttp::uygulamaCikisi() = [](int kod) { QCoreApplication::exit(kod); };
        // Taken down in the reverse order of init: the service goes before the environment it was
        // started in.
        m_servis.reset();
        m_ortam.reset();
    }

    // With no service chosen the call ends locally: code 99, an explanation in SonucJSON, the flag
    // cleared and no request sent. The overlay must still be closed as often as it was opened.
    void servisSecilmedenCagri()
    {
        m_depo.clearLocalStorage();
        const IslemSonucu s
            = bekle(KavHttp().httpPost(QStringLiteral("/Belge/SiparisKaydet"), {}, { .showLoading = true }));
        QCOMPARE(s.Sonuc, std::optional<qint64>(99));
        QCOMPARE(s.SonucMesaji, std::optional<QString>(QString("")));
        QVERIFY(!s.SonucJSON.toString().isEmpty());
        QVERIFY(!baglanti());
        QVERIFY(m_servis->istekler.isEmpty());
        QCOMPARE(SayanYukleme::acilan, 1);
        QCOMPARE(SayanYukleme::kapanan, 1);
    }

    // Pins the whole shape of a POST: the /api prefix, the client_id of the signed-in user, the
    // bearer token and the form encoding. The token is stored beforehand.
    void postIstegininBicimi()
    {
        kullaniciGir();
        m_depo.setLocalStorageString(QStringLiteral("token"), QStringLiteral("tok1"));
        m_depo.setLocalStorageString(QStringLiteral("tokenKullanici"), QStringLiteral("42"));
        m_servis->sonucVer(QStringLiteral("/api/Belge/SiparisKaydet"), 1, QStringLiteral("ok"));
        // The value holds quotes, &, =, +, spaces and a non-ASCII letter. Any of the separators
        // sent unescaped would change the form the service decodes, and the comparison with the
        // original map would fail.
        const KavHttp::Form form { { QStringLiteral("json"), QStringLiteral("[{\"A\":\"x&y=z + ğ\"}]") },
            { QStringLiteral("tip"), QStringLiteral("1") } };
        const IslemSonucu s = bekle(KavHttp().httpPost(QStringLiteral("/Belge/SiparisKaydet"), form));
        QCOMPARE(s.Sonuc, std::optional<qint64>(1));
        QCOMPARE(m_servis->istekler.size(), 1);
        const FakeService::Istek &i = m_servis->istekler.first();
        QCOMPARE(i.method, QByteArray("POST"));
        QCOMPARE(i.pathAndQuery, QStringLiteral("/api/Belge/SiparisKaydet?client_id=42"));
        QCOMPARE(i.header("Authorization"), QByteArray("Bearer tok1"));
        QVERIFY(i.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
        QCOMPARE(i.form, form);
    }

    // With nobody signed in, client_id is sent as -1 rather than left out, and the request still
    // goes through.
    void getIstegiVeOturumsuzKullanici()
    {
        m_servis->sonucVer(QStringLiteral("/api/belge/sabitler"), 1);
        const IslemSonucu s = bekle(KavHttp().httpGet(QStringLiteral("/belge/sabitler")));
        QCOMPARE(s.Sonuc, std::optional<qint64>(1));
        const FakeService::Istek &i = m_servis->istekler.first();
        QCOMPARE(i.method, QByteArray("GET"));
        QCOMPARE(i.pathAndQuery, QStringLiteral("/api/belge/sabitler?client_id=-1"));
        // No token stored yet: the header is "Bearer " alone.
        QCOMPARE(i.header("Authorization").trimmed(), QByteArray("Bearer"));
        QVERIFY(i.body.isEmpty());
    }

    void buyukFormAyniGider()
    {
        // a large post is encoded off the UI thread; what arrives must be the same
        kullaniciGir();
        m_servis->sonucVer(QStringLiteral("/api/Belge/SiparisKaydet"), 1);
        QString buyuk;
        // 40000 pieces come to 428890 characters before encoding: six fixed ones per piece plus
        // the digits of the counter. The running number makes every piece different, so a lost,
        // repeated or swapped stretch would show.
        for (int i = 0; i < 40000; ++i)
            buyuk += QStringLiteral("ğ&=+ %1;").arg(i);
        const KavHttp::Form form { { QStringLiteral("eklenecek_siparisler"), buyuk },
            { QStringLiteral("kontrol"), QStringLiteral("false") } };
        const IslemSonucu s = bekle(KavHttp().httpPost(QStringLiteral("/Belge/SiparisKaydet"), form));
        QCOMPARE(s.Sonuc, std::optional<qint64>(1));
        QCOMPARE(m_servis->istekler.first().form, form);
    }

    // The one-pass encoder writes exactly what percent-encoding of the UTF-8 text writes, for
    // every byte, so the service reads the same form.
    void alanKodlamasiYuzdeKodlamasiyla_data()
    {
        QTest::addColumn<QByteArray>("deger");
        QByteArray hepsi;
        // Covers all 256 byte values, including zero and sequences that are not valid UTF-8, so
        // the encoder is checked on raw bytes and not just on text.
        for (int b = 0; b < 256; ++b)
            hepsi += char(b);
        QTest::newRow("her bayt") << hepsi;
        // Mixes letters of two UTF-8 bytes with a space and %, which must be escaped, and with _ ~
        // - and the dot, which percent-encoding leaves as they are.
        QTest::newRow("turkce") << QStringLiteral("Şöför İĞÜ ıçğ 1 KG %_~-.").toUtf8();
        QTest::newRow("json") << QByteArray(R"([{"A":1,"B":"x&y=z+w"}])");
        QTest::newRow("bos") << QByteArray();
    }

    // Uses Qt's own percent-encoding as the reference for both name and value. The name becomes
    // ad%20%C4%B1, so a space is written as %20 and not as +.
    void alanKodlamasiYuzdeKodlamasiyla()
    {
        QFETCH(QByteArray, deger);
        QByteArray out;
        KavHttp::alanEkle(out, "ad ı", deger);
        QCOMPARE(out, QByteArray("ad ı").toPercentEncoding() + '=' + deger.toPercentEncoding());
        // The first pair was written without a leading &; a pair added to a buffer that already
        // holds one has to be joined with it.
        KavHttp::alanEkle(out, "k", "v");
        QVERIFY(out.endsWith("&k=v"));
    }

    // httpPostKodlu takes a body already built with alanEkle and must send it as it is. Encoding
    // it again would turn %26 into %2526, which the service would read back as the text %26
    // instead of &.
    void kodluGovdeAyniGider()
    {
        kullaniciGir();
        m_servis->sonucVer(QStringLiteral("/api/Belge/SiparisKaydet"), 1);
        QByteArray govde;
        KavHttp::alanEkle(govde, "eklenecek_siparisler", QStringLiteral("[\"ğ&=+\"]").toUtf8());
        KavHttp::alanEkle(govde, "kontrol", "true");
        const IslemSonucu s = bekle(KavHttp().httpPostKodlu(QStringLiteral("/Belge/SiparisKaydet"), govde));
        QCOMPARE(s.Sonuc, std::optional<qint64>(1));
        QCOMPARE(m_servis->istekler.first().form,
            (QMap<QString, QString> { { QStringLiteral("eklenecek_siparisler"), QStringLiteral("[\"ğ&=+\"]") },
                { QStringLiteral("kontrol"), QStringLiteral("true") } }));
        QCOMPARE(m_servis->istekler.first().header("Content-Type"),
            QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
    }

    // A path that already has a query must get client_id joined with &. A second question mark
    // would make modul read as 3?client_id=42. The items are looked up by name, so their order
    // does not matter.
    void kendiSorgusuOlanYolIstemciyiEkler()
    {
        kullaniciGir();
        m_servis->sonucVer(QStringLiteral("/api/sistem/sifirla"), 1);
        bekle(KavHttp().httpGet(QStringLiteral("/sistem/sifirla?modul=3")));
        const QUrlQuery sorgu(QUrl(m_servis->istekler.first().pathAndQuery).query());
        QCOMPARE(sorgu.queryItemValue(QStringLiteral("modul")), QStringLiteral("3"));
        QCOMPARE(sorgu.queryItemValue(QStringLiteral("client_id")), QStringLiteral("42"));
    }

    // Codes 1, 5 and 90 reach the caller unchanged, while 91, 0, -3 and a missing code all arrive
    // as 99. The message and payload survive that change, so only the number is replaced.
    void sonucKodlari_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("kodVar");
        QTest::addColumn<qint64>("beklenenKod");
        // A QVariant, so that a row can expect no message at all by giving an invalid one.
        QTest::addColumn<QVariant>("beklenenMesaj");
        QTest::addColumn<bool>("yukKorunur");
        // the service said no: any code of its own but 1, also one turned into 99
        QTest::addColumn<bool>("ret");

        const QVariant m(QStringLiteral("m"));
        QTest::newRow("1 passes") << sonuc(1).toJsonText() << 200 << true << qint64(1) << m << true << false;
        QTest::newRow("90 passes") << sonuc(90).toJsonText() << 200 << true << qint64(90) << m << true << true;
        QTest::newRow("91 becomes 99") << sonuc(91).toJsonText() << 200 << true << qint64(99) << m << true << true;
        QTest::newRow("0 becomes 99") << sonuc(0).toJsonText() << 200 << true << qint64(99) << m << true << true;
        QTest::newRow("negative becomes 99")
            << sonuc(-3).toJsonText() << 200 << true << qint64(99) << m << true << true;
        // Ends as 99 like the row for 91, but is not a refusal, because the service gave no code
        // of its own.
        QTest::newRow("no code becomes 99")
            << sonuc(std::nullopt).toJsonText() << 200 << true << qint64(99) << m << true << false;
        // The body is valid JSON and an object, so it is read as an answer, yet it has no code,
        // message or payload. It gives 99 with the message unset and an empty payload.
        QTest::newRow("error page of the service") << QByteArray(R"({"Message":"An error has occurred."})") << 500
                                                   << true << qint64(99) << QVariant() << false << false;
        // The HTTP status plays no part: a 404 carrying code 5 is read just like a 200.
        QTest::newRow("code passes whatever the status")
            << sonuc(5).toJsonText() << 404 << true << qint64(5) << m << true << true;
    }

    void sonucKodlari()
    {
        QFETCH(QByteArray, govde);
        QFETCH(int, status);
        QFETCH(bool, kodVar);
        QFETCH(qint64, beklenenKod);
        QFETCH(QVariant, beklenenMesaj);
        QFETCH(bool, yukKorunur);
        QFETCH(bool, ret);
        // Starts from false so that the last check proves the answer itself set the flag, also for
        // the rows with status 500 and 404.
        Static::baglantiDurumuNotifier().setValue(false);
        m_servis->isleyici(
            QStringLiteral("/api/X"), [=](const FakeService::Istek &) { return FakeService::json(govde, status); });
        const IslemSonucu s = bekle(KavHttp().httpPost(QStringLiteral("/X")));
        QCOMPARE(s.Sonuc.has_value(), kodVar);
        // Dereferencing relies on the has_value check above, which ends the test on a mismatch,
        // and on every row expecting a code.
        QCOMPARE(*s.Sonuc, beklenenKod);
        QCOMPARE(s.SonucMesaji.has_value(), beklenenMesaj.isValid());
        if (beklenenMesaj.isValid())
            QCOMPARE(*s.SonucMesaji, beklenenMesaj.toString());
        QCOMPARE(s.SonucJSON.toList().size(), yukKorunur ? 1 : 0);
        // Codes 91 and none both read as 99 by now, so reddedildi has to tell them apart by
        // something other than the final code.
        QCOMPARE(s.reddedildi(), ret);
        QVERIFY(baglanti());
    }

    // The body is UTF-8 while its header claims iso-8859-9. Following the header would split each
    // two-byte letter into two wrong characters.
    void govdeUtf8OkunurBildirilenKarakterKumesiOnemsiz()
    {
        m_servis->isleyici(QStringLiteral("/api/X"), [](const FakeService::Istek &) {
            FakeService::Cevap c = FakeService::json(sonuc(1, QStringLiteral("Şükrü Öğün")).toJsonText());
            c.contentType = "application/json; charset=iso-8859-9";
            return c;
        });
        const IslemSonucu s = bekle(KavHttp().httpGet(QStringLiteral("/X")));
        QCOMPARE(s.mesaj(), QStringLiteral("Şükrü Öğün"));
    }

    // In each of these rows the service did receive the request, so ulasilamadi stays false;
    // reddedilenBaglanti covers the case where it is true. The enum travels as an int and is cast
    // back in the test.
    void basarisizCagrilar_data()
    {
        QTest::addColumn<int>("ariza");
        QTest::addColumn<bool>("ulasilamadi"); // the request never reached the service
        QTest::newRow("body not JSON") << int(FakeService::Ariza::BozukGovde) << false;
        QTest::newRow("HTML error page") << int(FakeService::Ariza::Hata500) << false;
        QTest::newRow("connection dropped") << int(FakeService::Ariza::BaglantiKes) << false;
        QTest::newRow("dropped after handling") << int(FakeService::Ariza::IsleyipKes) << false;
    }

    void basarisizCagrilar()
    {
        QFETCH(int, ariza);
        m_servis->sonucVer(QStringLiteral("/api/X"), 1);
        // The queued fault spoils the next request, although a good answer is registered for the
        // path.
        m_servis->arizaEkle(FakeService::Ariza(ariza));
        // Created after init has set the flag to true, so the single signal expected below is the
        // change to false.
        QSignalSpy degisim(&Static::baglantiDurumuNotifier(), &BaglantiDurumuNotifier::degisti);
        const IslemSonucu s = bekle(KavHttp().httpPost(
            QStringLiteral("/X"), {}, { .showLoading = true, .text = QStringLiteral("Gönderiliyor") }));
        QCOMPARE(m_servis->istekler.size(), 1);
        QCOMPARE(s.Sonuc, std::optional<qint64>(99));
        QCOMPARE(s.SonucMesaji, std::optional<QString>(QString("")));
        // the service may have done the work: not a refusal
        QVERIFY(!s.reddedildi());
        QTEST(s.ulasilamadi, "ulasilamadi");
        QVERIFY(!baglanti());
        QCOMPARE(degisim.size(), 1);
        QCOMPARE(SayanYukleme::acilan, 1);
        QCOMPARE(SayanYukleme::kapanan, 1);
        QCOMPARE(SayanYukleme::metinler, QStringList { QStringLiteral("Gönderiliyor") });
    }

    void kesilenBaglantidaPostIkinciKezGonderilmez()
    {
        // The service handled the document and the connection dropped before the answer:
        // the transport must not send it a second time.
        m_servis->sonucVer(QStringLiteral("/api/Belge/SiparisKaydet"), 1);
        m_servis->arizaEkle(FakeService::Ariza::IsleyipKes);
        const IslemSonucu s = bekle(KavHttp().httpPost(QStringLiteral("/Belge/SiparisKaydet")));
        QCOMPARE(s.Sonuc, std::optional<qint64>(99));
        QCOMPARE(m_servis->istekler.size(), 1);
    }

    // Nothing accepts the connection, so ulasilamadi is true here, unlike in basarisizCagrilar.
    // The second argument of httpGet asks for the overlay, which must be closed in spite of the
    // failure.
    void reddedilenBaglanti()
    {
        servisSec(TestOrtami::kapaliAdres());
        const IslemSonucu s = bekle(KavHttp().httpGet(QStringLiteral("/X"), true));
        QCOMPARE(s.Sonuc, std::optional<qint64>(99));
        QVERIFY(s.ulasilamadi);
        QVERIFY(!baglanti());
        QCOMPARE(SayanYukleme::kapanan, 1);

        // The next answer sets the flag back, and listeners hear it once.
        servisSec(m_servis->adres());
        m_servis->sonucVer(QStringLiteral("/api/X"), 1);
        // The spy starts while the flag is false. The first answer changes it to true and signals;
        // the second finds it true already and must stay silent.
        QSignalSpy degisim(&Static::baglantiDurumuNotifier(), &BaglantiDurumuNotifier::degisti);
        bekle(KavHttp().httpGet(QStringLiteral("/X")));
        bekle(KavHttp().httpGet(QStringLiteral("/X")));
        QVERIFY(baglanti());
        QCOMPARE(degisim.size(), 1);
    }

    void zamanAsimi()
    {
        KavHttp::servisZamanAsimiMs = 300;
        // the answer comes far later than the limit, so a busy machine cannot blur the two
        m_servis->yavasGecikmeMs = 60000;
        m_servis->sonucVer(QStringLiteral("/api/X"), 1);
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        QElapsedTimer t;
        t.start();
        const IslemSonucu s = bekle(KavHttp().httpPost(QStringLiteral("/X"), {}, { .showLoading = true }));
        // The bound lies below the 60 second delay of the answer, so staying under it proves that
        // the limit ended the call and not the late answer.
        QVERIFY2(t.elapsed() < 50000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(s.Sonuc, std::optional<qint64>(99));
        // A timeout does not show whether the service did the work, so it must not be reported as
        // a refusal.
        QVERIFY(!s.reddedildi());
        QVERIFY(!baglanti());
        QCOMPARE(SayanYukleme::kapanan, 1);
    }

    // The first request gets a 401, the second fetches a token with the stored credentials, and
    // the third repeats the original with the new token. The caller sees only the result of the
    // third.
    void yetkisizdeBirTokenVeBirTekrar()
    {
        kullaniciGir();
        m_servis->tokenVer(QStringLiteral("yeni-token"));
        m_servis->sonucVer(QStringLiteral("/api/X"), 1, QStringLiteral("tamam"));
        m_servis->arizaEkle(FakeService::Ariza::Yetkisiz401);
        const KavHttp::Form form { { QStringLiteral("a"), QStringLiteral("1") } };
        const IslemSonucu s = bekle(KavHttp().httpPost(QStringLiteral("/X"), form, { .showLoading = true }));
        QCOMPARE(s.Sonuc, std::optional<qint64>(1));
        QCOMPARE(s.SonucJSON.toString(), QStringLiteral("tamam"));

        QCOMPARE(m_servis->istekler.size(), 3);
        const FakeService::Istek &token = m_servis->istekler.at(1);
        QCOMPARE(token.path, QStringLiteral("/token"));
        QCOMPARE(token.method, QByteArray("POST"));
        // The token request must go out without an Authorization header; its credentials travel in
        // the form.
        QCOMPARE(token.header("Authorization"), QByteArray());
        QCOMPARE(token.form,
            (QMap<QString, QString> { { "grant_type", "password" }, { "username", "ali" }, { "password", "p&s=ş" } }));
        const FakeService::Istek &tekrar = m_servis->istekler.at(2);
        // The repeat must carry the same path, query and form as the first try, with just the
        // token changed.
        QCOMPARE(tekrar.pathAndQuery, m_servis->istekler.at(0).pathAndQuery);
        QCOMPARE(tekrar.form, form);
        QCOMPARE(tekrar.header("Authorization"), QByteArray("Bearer yeni-token"));
        QCOMPARE(m_depo.getLocalStorage(QStringLiteral("token")), QStringLiteral("yeni-token"));
        // The repeat shows no overlay of its own.
        QCOMPARE(SayanYukleme::acilan, 1);
        QCOMPARE(SayanYukleme::kapanan, 1);
    }

    void bearerIsteyenYetkisizCevap()
    {
        kullaniciGir();
        // The service's 401 names its scheme; the transport must not swallow the answer.
        m_servis->tokenVer(QStringLiteral("t2"));
        int sayi = 0;
        // The first request sees 0 and gets the 401; the repeat sees 1 and succeeds. The handler
        // holds a reference to a local variable, so nothing may request this path after the test
        // returns.
        m_servis->isleyici(QStringLiteral("/api/X"), [&sayi](const FakeService::Istek &) {
            if (sayi++ > 0)
                return FakeService::sonuc(sonuc(1));
            FakeService::Cevap c
                = FakeService::json(R"({"Message":"Authorization has been denied for this request."})", 401);
            c.basliklar.append(qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Bearer")));
            return c;
        });
        const IslemSonucu s = bekle(KavHttp().httpGet(QStringLiteral("/X")));
        QCOMPARE(s.Sonuc, std::optional<qint64>(1));
        QCOMPARE(m_servis->istekler.size(), 3);
        QCOMPARE(m_servis->istekler.at(2).header("Authorization"), QByteArray("Bearer t2"));
    }

    // A 401 on the repeat does not start another round: its body is read like any other answer, so
    // code 7 and its message reach the caller. The three requests are the call, one token request
    // and the repeat.
    void ikinciYetkisizCevapSiradanCevapGibiOkunur()
    {
        kullaniciGir();
        m_servis->tokenVer();
        m_servis->isleyici(QStringLiteral("/api/X"), [](const FakeService::Istek &) {
            return FakeService::json(sonuc(7, QStringLiteral("yetkisiz")).toJsonText(), 401);
        });
        const IslemSonucu s = bekle(KavHttp().httpGet(QStringLiteral("/X")));
        QCOMPARE(s.Sonuc, std::optional<qint64>(7));
        QCOMPARE(s.mesaj(), QStringLiteral("yetkisiz"));
        QCOMPARE(m_servis->istekler.size(), 3);
        QCOMPARE(m_servis->isteklerYolu(QStringLiteral("/token")).size(), 1);
        QVERIFY(baglanti());
    }

    // ozelUrl replaces the whole address: the path argument is ignored, and neither /api nor
    // client_id is added. The repeat after a 401 must go to that same address and not fall back to
    // the path.
    void ozelUrlTekrardaKorunur()
    {
        kullaniciGir();
        m_servis->tokenVer();
        m_servis->sonucVer(QStringLiteral("/baska/yol"), 1);
        m_servis->arizaEkle(FakeService::Ariza::Yetkisiz401);
        const QString ozel = m_servis->adres() + QStringLiteral("/baska/yol?x=1");
        const IslemSonucu s = bekle(KavHttp().httpPost(QStringLiteral("/kullanilmaz"), {}, { .ozelUrl = ozel }));
        QCOMPARE(s.Sonuc, std::optional<qint64>(1));
        QCOMPARE(m_servis->istekler.size(), 3);
        QCOMPARE(m_servis->istekler.at(0).pathAndQuery, QStringLiteral("/baska/yol?x=1"));
        QCOMPARE(m_servis->istekler.at(2).pathAndQuery, QStringLiteral("/baska/yol?x=1"));
    }

    // A token answer that is readable JSON but holds no token still counts as an answer. The old
    // token is dropped and the call is repeated with a bare Bearer header, whereas
    // tokenAlinamazsaTekrarYok shows that an unreadable answer ends the call.
    void tokensizCevapBosTokenBirakir()
    {
        kullaniciGir();
        m_depo.setLocalStorageString(QStringLiteral("token"), QStringLiteral("eski"));
        m_servis->isleyici(QStringLiteral("/token"),
            [](const FakeService::Istek &) { return FakeService::json(R"({"error":"invalid_grant"})", 400); });
        m_servis->sonucVer(QStringLiteral("/api/X"), 1);
        m_servis->arizaEkle(FakeService::Ariza::Yetkisiz401);
        const IslemSonucu s = bekle(KavHttp().httpGet(QStringLiteral("/X")));
        QCOMPARE(s.Sonuc, std::optional<qint64>(1));
        QCOMPARE(m_depo.getLocalStorage(QStringLiteral("token")), QString(""));
        QCOMPARE(m_servis->istekler.at(2).header("Authorization").trimmed(), QByteArray("Bearer"));
    }

    void kimseGirmemisseTokenIstenmez()
    {
        // Signed out (the home page's exit): the 401 is answered locally, not with a token
        // request carrying empty credentials.
        m_servis->tokenVer();
        m_servis->sonucVer(QStringLiteral("/api/X"), 1);
        m_servis->arizaEkle(FakeService::Ariza::Yetkisiz401);
        const IslemSonucu s = bekle(KavHttp().httpGet(QStringLiteral("/X")));
        QCOMPARE(s.Sonuc, std::optional<qint64>(99));
        QVERIFY(s.SonucJSON.toString().contains(Static::getLangData(QStringLiteral("hatali_kullanici_bilgi"))));
        QVERIFY(m_servis->isteklerYolu(QStringLiteral("/token")).isEmpty());
        QCOMPARE(m_servis->isteklerYolu(QStringLiteral("/api/X")).size(), 1);
    }

    void tokenAlinamazsaTekrarYok_data()
    {
        QTest::addColumn<int>("ariza");
        QTest::newRow("token answer not JSON") << int(FakeService::Ariza::BozukGovde);
        QTest::newRow("token connection dropped") << int(FakeService::Ariza::BaglantiKes);
    }

    void tokenAlinamazsaTekrarYok()
    {
        kullaniciGir();
        QFETCH(int, ariza);
        m_servis->tokenVer();
        m_servis->sonucVer(QStringLiteral("/api/X"), 1);
        // Faults are used up in the order they are queued: the 401 hits the call itself and the
        // next one hits the token request that follows. Swapped, no token would be asked for.
        m_servis->arizaEkle(FakeService::Ariza::Yetkisiz401);
        m_servis->arizaEkle(FakeService::Ariza(ariza));
        const IslemSonucu s = bekle(KavHttp().httpPost(QStringLiteral("/X"), {}, { .showLoading = true }));
        QCOMPARE(s.Sonuc, std::optional<qint64>(99));
        QVERIFY(!baglanti());
        // A count of one shows that the original call was not repeated without a token.
        QCOMPARE(m_servis->isteklerYolu(QStringLiteral("/api/X")).size(), 1);
        QCOMPARE(SayanYukleme::acilan, 1);
        QCOMPARE(SayanYukleme::kapanan, 1);
    }

    // Code 99999 is a command and not a result: the client drops its tables and leaves through the
    // exit hook with 0, while M_SERVICE_INFO stays. Both tables are checked first, since a table
    // that was missing from the start would prove nothing.
    void komut99999TablolariSilipCikar()
    {
        QVERIFY(veritabani().tables().contains(QStringLiteral("M_SERVICE_INFO")));
        QVERIFY(veritabani().tables().contains(QStringLiteral("M_ARASATIS")));
        QList<int> cikislar;
        // Replaces the real exit, which would end the test program itself.
        KavHttp::uygulamaCikisi() = [&cikislar](int kod) { cikislar << kod; };
        m_servis->sonucVer(QStringLiteral("/api/X"), 99999);

        // Named so that it lives as long as the pending task; a temporary would be destroyed at
        // the end of the statement. bekle is not used because it would wait for an answer that
        // does not come.
        KavHttp http;
        QCoro::Task<IslemSonucu> gorev = http.httpPost(QStringLiteral("/X"));
        QTRY_COMPARE(cikislar, QList<int> { 0 });
        // Lets the event loop run a little longer, so that an answer arriving just after the exit
        // hook would be noticed.
        QTest::qWait(50);
        QVERIFY(!gorev.isReady()); // the caller never gets an answer
        QVERIFY(!veritabani().tables().contains(QStringLiteral("M_ARASATIS")));
        QVERIFY(veritabani().tables().contains(QStringLiteral("M_SERVICE_INFO")));
    }

    // If the tables cannot be dropped, the program must not exit: the caller gets an ordinary 99
    // and the flag is cleared.
    void komut99999VeritabaniHatasindaCikmaz()
    {
        // Released first because assigning directly would build the new environment while the old
        // one still exists.
        m_ortam.reset();
        m_ortam = std::make_unique<TestOrtami>(false); // no database open
        servisSec(m_servis->adres());
        QList<int> cikislar;
        KavHttp::uygulamaCikisi() = [&cikislar](int kod) { cikislar << kod; };
        m_servis->sonucVer(QStringLiteral("/api/X"), 99999);
        const IslemSonucu s = bekle(KavHttp().httpPost(QStringLiteral("/X")));
        QCOMPARE(s.Sonuc, std::optional<qint64>(99));
        QVERIFY(cikislar.isEmpty());
        QVERIFY(!baglanti());
    }

    // A given record keeps its message and payload and has its code forced to 99, so 55 is lost
    // and the text argument is ignored. Without a record, the text becomes the payload.
    void sendError()
    {
        IslemSonucu kayit = sonuc(55, QStringLiteral("servis"));
        const IslemSonucu a = KavHttp::sendError(kayit, QStringLiteral("yok sayılır"));
        QCOMPARE(a.Sonuc, std::optional<qint64>(99));
        QCOMPARE(a.mesaj(), QStringLiteral("servis"));
        QCOMPARE(a.SonucJSON, kayit.SonucJSON);
        const IslemSonucu b = KavHttp::sendError(std::nullopt, QStringLiteral("bağlantı reddedildi"));
        QCOMPARE(b.Sonuc, std::optional<qint64>(99));
        QCOMPARE(b.SonucMesaji, std::optional<QString>(QString("")));
        QCOMPARE(b.SonucJSON.toString(), QStringLiteral("bağlantı reddedildi"));
    }

    // Two rows are valid JSON and still rejected: a list, because an object is needed, and a code
    // given as text, because "1" is not converted to a number.
    void isoIslemSonucuBozukGovde_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::newRow("list") << QByteArray("[1]");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("code as text") << QByteArray(R"({"Sonuc":"1"})");
        QTest::newRow("truncated") << QByteArray(R"({"Sonuc":1,"SonucJSON":[)");
    }

    void isoIslemSonucuBozukGovde()
    {
        QFETCH(QByteArray, govde);
        const KavHttp::IsoMesaj m = KavHttp::isoIslemSonucu(govde);
        QVERIFY(!m.sonuc);
        QVERIFY(!m.hata.isEmpty());
    }

    // The service counts as active, giving 1, when SonucJSON is present and not null; an empty
    // list or false is enough, and Sonuc may be missing. A readable object without it gives 99 but
    // leaves the flag set, while a body that is no object also clears it.
    void aktiflikKontrolu_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<int>("beklenen");
        QTest::addColumn<bool>("baglantiKalir");
        QTest::newRow("SonucJSON holds a list") << QByteArray(R"({"Sonuc":1,"SonucJSON":[]})") << 1 << true;
        QTest::newRow("SonucJSON holds false") << QByteArray(R"({"SonucJSON":false})") << 1 << true;
        QTest::newRow("SonucJSON null") << QByteArray(R"({"Sonuc":1,"SonucJSON":null})") << 99 << true;
        QTest::newRow("SonucJSON absent") << QByteArray(R"({"Sonuc":1})") << 99 << true;
        QTest::newRow("not an object") << QByteArray("[1]") << 99 << false;
        QTest::newRow("not JSON") << QByteArray("<html/>") << 99 << false;
    }

    void aktiflikKontrolu()
    {
        QFETCH(QByteArray, govde);
        QFETCH(int, beklenen);
        QFETCH(bool, baglantiKalir);
        m_servis->isleyici(QStringLiteral("/api/NoAuth/ServisAdresleri"),
            [=](const FakeService::Istek &) { return FakeService::json(govde); });
        // A token is stored on purpose, so the missing Authorization header below shows that this
        // check does not send it.
        m_depo.setLocalStorageString(QStringLiteral("token"), QStringLiteral("tok"));
        QCOMPARE(bekle(KavHttp().servisAktiflikKontrolEt(m_servis->adres(), true)), beklenen);
        QCOMPARE(baglanti(), baglantiKalir);
        QCOMPARE(m_servis->istekler.size(), 1);
        QCOMPARE(m_servis->istekler.first().method, QByteArray("GET"));
        QCOMPARE(m_servis->istekler.first().header("Authorization"), QByteArray());
        QCOMPARE(SayanYukleme::acilan, 1);
        QCOMPARE(SayanYukleme::kapanan, 1);
    }

    // This check has a limit of its own: servisZamanAsimiMs still stands at two minutes, yet the
    // call gives up after about five seconds.
    void aktiflikKontroluBesSaniyeBekler()
    {
        m_servis->yavasGecikmeMs = 60000;
        m_servis->sonucVer(QStringLiteral("/api/NoAuth/ServisAdresleri"), 1, QVariantList());
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        QElapsedTimer t;
        t.start();
        // Five percent off 5000 ms is 4750, so the lower bound of 4700 leaves another 50 ms of
        // room.
        QCOMPARE(bekle(KavHttp().servisAktiflikKontrolEt(m_servis->adres())), 99);
        // The limit is a coarse timer, which may fire up to 5% early; a busy machine only makes it later.
        QVERIFY2(t.elapsed() >= 4700 && t.elapsed() < 50000, qPrintable(QString::number(t.elapsed())));
        QVERIFY(!baglanti());

        // The timeout has left the flag false; setting it again lets the next check prove that a
        // refused connection clears it too.
        Static::baglantiDurumuNotifier().setValue(true);
        QCOMPARE(bekle(KavHttp().servisAktiflikKontrolEt(TestOrtami::kapaliAdres())), 99);
        QVERIFY(!baglanti());
    }

    void smsGecidi()
    {
        // A reference to the shared addresses, so the changes apply to every KavHttp until they
        // are reset.
        KavHttp::KurulumAdresleri &a = KavHttp::kurulumAdresleri();
        a.smsSunucusu = QStringLiteral("127.0.0.1");
        a.smsPortu = m_servis->port();
        m_servis->isleyici(
            QStringLiteral("/direct"), [](const FakeService::Istek &) { return FakeService::json("OK"); });
        bekle(KavHttp().rawHttpGet({ { QStringLiteral("numara"), QStringLiteral("905551112233") },
                                       { QStringLiteral("mesaj"), QStringLiteral("Sipariş & teslim") } },
            QStringLiteral("Basic abc")));
        // Reset before the checks, because a failed comparison returns from the function at once
        // and cleanup does not restore these addresses.
        a = {};
        QCOMPARE(m_servis->istekler.size(), 1);
        const FakeService::Istek &i = m_servis->istekler.first();
        QCOMPARE(i.method, QByteArray("GET"));
        QCOMPARE(i.path, QStringLiteral("/direct"));
        // An unescaped & in the query would cut the message short and start a new parameter.
        QCOMPARE(i.queryValue(QStringLiteral("mesaj")), QStringLiteral("Sipariş & teslim"));
        QCOMPARE(i.queryValue(QStringLiteral("numara")), QStringLiteral("905551112233"));
        QCOMPARE(i.header("Authorization"), QByteArray("Basic abc"));
        QCOMPARE(i.header("Content-Type"), QByteArray("application/json"));
    }

    // Despite its name, the call sends no request: the file goes to the installed share handler
    // under the subject DB.
    void dosyaPaylasimaVerilir()
    {
        KaydedenPaylasim *paylasim = KaydedenPaylasim::kur();
        bekle(KavHttp().sunucuyaDosyaGonder(QStringLiteral("/tmp/yedek.db")));
        // Copied before the handler is removed, so the checks below do not depend on that object
        // still existing.
        const QList<KaydedenPaylasim::Paylasim> kayit = paylasim->paylasimlar;
        DosyaPaylasimi::ayarla(nullptr);
        QCOMPARE(kayit.size(), 1);
        QCOMPARE(kayit.first().yollar, QStringList { QStringLiteral("/tmp/yedek.db") });
        QCOMPARE(kayit.first().konu, QStringLiteral("DB"));
        QVERIFY(m_servis->istekler.isEmpty());
    }

    // The JSON text must arrive byte for byte as given, with the installed key placed after Basic
    // in the Authorization header.
    void bildirimSaglayicisi()
    {
        KavHttp::KurulumAdresleri &a = KavHttp::kurulumAdresleri();
        a.bildirimSunucusu = m_servis->adres();
        a.bildirimApiAnahtari = QStringLiteral("anahtar");
        m_servis->isleyici(QStringLiteral("/api/v1/notifications"),
            [](const FakeService::Istek &) { return FakeService::json("{}"); });
        bekle(KavHttp().rawHttpPost(QStringLiteral(R"({"contents":{"en":"x"}})")));
        QCOMPARE(m_servis->istekler.size(), 1);
        const FakeService::Istek &i = m_servis->istekler.first();
        QCOMPARE(i.method, QByteArray("POST"));
        QCOMPARE(i.path, QStringLiteral("/api/v1/notifications"));
        QCOMPARE(i.header("Authorization"), QByteArray("Basic anahtar"));
        QCOMPARE(i.body, QByteArray(R"({"contents":{"en":"x"}})"));

        // Failures are swallowed, and without an installed host nothing is sent.
        a.bildirimSunucusu = TestOrtami::kapaliAdres();
        bekle(KavHttp().rawHttpPost(QStringLiteral("{}")));
        a = {};
        bekle(KavHttp().rawHttpPost(QStringLiteral("{}")));
        bekle(KavHttp().rawHttpGet({}, QString()));
        // Still the one request from the first call: the closed host, the two calls without a host
        // and their errors added nothing.
        QCOMPARE(m_servis->istekler.size(), 1);
        // These side services do not touch the flag, which describes the main service; even the
        // refused connection leaves it true.
        QVERIFY(baglanti());
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after its full
// definition; without it the meta-object code would be missing at link time.
KAV_TEST(KavHttpTest)
#include "tst_KavHttpTest.moc"
