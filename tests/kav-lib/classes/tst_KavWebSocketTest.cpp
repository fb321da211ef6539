/*
 * Checks how KavWebSocket opens links to five devices, against a fake service listening on local
 * ports or against ports where nothing listens. The settings give the address, the stored
 * personnel record gives the user data, and each connect method puts its socket in a global
 * channel that the tests watch. Those channels outlive a KavWebSocket object, so init sets up a
 * new environment and cleanup destroys the sockets before releasing it. Network results arrive
 * through the event loop, which is why they are awaited with the QTRY macros.
 */
#include "FakeDeviceService.h"
#include "KavHata.h"
#include "KavTestRegistry.h"
#include "KavWebSocket.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QDate>
#include <QTest>
#include <QWebSocket>
#include <memory>

namespace {

// Test data rows carry these values as int and cast them back, which saves registering the enum
// with Qt's meta-type system.
enum Cihaz { Yazarkasa, Yazici, MusteriEkrani, Terazi, TupBarkod };

// Returns the global pointer by reference, so a caller can empty the channel as well as read it.
// The last device leaves the switch by break and gets the return at the end, which gives the
// function a result on every path.
QPointer<QWebSocket> &kanal(Cihaz c)
{
    switch (c) {
    case Yazarkasa:
        return yazarkasaKanali();
    case Yazici:
        return yaziciKanali();
    case MusteriEkrani:
        return musteriEkraniKanali();
    case Terazi:
        return teraziKanali();
    case TupBarkod:
        break;
    }
    return tupBarkodKanali();
}

// Errors thrown by a connect method pass through to the caller. The scale's returned task is
// dropped, as its link is already started when the call comes back.
void baglan(KavWebSocket &ws, Cihaz c)
{
    switch (c) {
    case Yazarkasa:
        ws.wsConnectYazarkasa();
        break;
    case Yazici:
        ws.wsConnectYazici();
        break;
    case MusteriEkrani:
        ws.wsConnectMusteriEkrani();
        break;
    case Terazi:
        ws.wsConnectTerazi();
        break;
    case TupBarkod:
        ws.wsConnectTupBarkodu();
        break;
    }
}

// Returns the decoded user data, or an empty array when the query doesn't start with kb= or isn't
// strict Base64. The query is taken in encoded form and decoding stops at a foreign character, so
// a percent escape in the value gives an empty result and not a nearly right text.
QByteArray kbMetni(const QUrl &url)
{
    const QString sorgu = url.query(QUrl::FullyEncoded);
    if (!sorgu.startsWith(QLatin1String("kb=")))
        return {};
    return QByteArray::fromBase64(sorgu.mid(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
}

QString bugun()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

class KavWebSocketTest : public QObject
{
    Q_OBJECT
private:
    // Held by pointer because init and cleanup run around every data row, and each row needs a new
    // environment.
    std::unique_ptr<TestOrtami> m_ortam;

    static void kanallariKapat()
    {
        for (Cihaz c : { Yazarkasa, Yazici, MusteriEkrani, Terazi, TupBarkod }) {
            // The socket is kept in a local pointer because aborting may run disconnect handlers
            // that change the channel. Deleting it at once, without waiting for the event loop,
            // leaves no link to reach into the next test.
            if (QWebSocket *s = kanal(c)) {
                s->abort();
                delete s;
            }
            kanal(c) = nullptr;
        }
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>(false);
        // Two settings hold addresses: the second serves the cylinder label printer, the first the
        // other four devices. Tests that need another value overwrite it after this.
        Static::ayarlarJson().insert(QStringLiteral("YAZICI_SERVIS_ADRESI"), QStringLiteral("127.0.0.1"));
        Static::ayarlarJson().insert(QStringLiteral("ORVIA_BARKOD_YAZICI_ADRESI"), QStringLiteral("127.0.0.1"));
    }

    void cleanup()
    {
        kanallariKapat();
        m_ortam.reset();
    }

    void baglantiAdresi_data()
    {
        QTest::addColumn<int>("cihaz");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("yol");
        // Three devices share port 3010, so there only the path tells the service which one is
        // calling.
        QTest::newRow("cash register") << int(Yazarkasa) << 3001 << "/yazarkasa";
        QTest::newRow("printer") << int(Yazici) << 3010 << "/yazici";
        QTest::newRow("customer display") << int(MusteriEkrani) << 3010 << "/ekran";
        QTest::newRow("scale") << int(Terazi) << 3010 << "/terazi";
        QTest::newRow("cylinder label printer") << int(TupBarkod) << 3420 << "/tupBarkod";
    }

    void baglantiAdresi()
    {
        QFETCH(int, cihaz);
        QFETCH(int, port);
        QFETCH(QString, yol);
        FakeDeviceService servis { quint16(port) };
        // Confirms that the fake service really got the port; otherwise the waits below would just
        // time out without showing why.
        QCOMPARE(servis.port(), quint16(port));
        KavLocalStorage().storagePersonelEkle(
            { { QStringLiteral("ID"), qint64(42) }, { QStringLiteral("SLSMAN_USERNAME"), QStringLiteral("ali") },
                { QStringLiteral("SLSMAN_PASSWORD"), QStringLiteral("ş?>>~ü") } });
        // The personnel record has to be stored before the link is opened, because the user data
        // travels in the opening request's address.
        KavWebSocket ws;
        baglan(ws, Cihaz(cihaz));
        QVERIFY(kanal(Cihaz(cihaz))); // stored at once, before the link is up
        QTRY_COMPARE(servis.baglantilar.size(), 1);

        const QUrl url = servis.baglantilar.first();
        QCOMPARE(url.path(), yol);
        // The password travels in clear inside the Base64, as the device service expects.
        const QByteArray beklenen = QByteArray("{\"ID\":42,\"KULLANICI_ADI\":\"ali\",\"SIFRE\":\"")
            + QStringLiteral("ş?>>~ü").toUtf8() + "\",\"UNIQ_ID\":\"ali\",\"GIRIS_TARIHI\":\"" + bugun().toLatin1()
            + "\"}";
        // Compared byte for byte, so the key order counts too. The password is chosen to test the
        // encoding: its ?>> falls on a group boundary and becomes Pz4+, and that plus sign must
        // arrive as itself, neither turned into a blank nor escaped.
        QCOMPARE(kbMetni(url), beklenen);
        QCOMPARE(kanal(Cihaz(cihaz))->requestUrl().port(), port);
        QTRY_COMPARE(kanal(Cihaz(cihaz))->state(), QAbstractSocket::ConnectedState);
    }

    void oturumsuzKullanici()
    {
        FakeDeviceService servis(3010);
        KavWebSocket ws;
        // With nobody signed in the ID is -1 and the user's texts are JSON null, not empty
        // strings; the date is still filled in.
        const QByteArray beklenen
            = QByteArray("{\"ID\":-1,\"KULLANICI_ADI\":null,\"SIFRE\":null,\"UNIQ_ID\":null,\"GIRIS_TARIHI\":\"")
            + bugun().toLatin1() + "\"}";
        QCOMPARE(ws.kullaniciBilgisiGetir(), beklenen);
        ws.wsConnectYazici();
        QTRY_COMPARE(servis.baglantilar.size(), 1);
        QCOMPARE(kbMetni(servis.baglantilar.first()), beklenen);
    }

    void yaziciIkiKezAcilinca()
    {
        FakeDeviceService servis(3010);
        KavWebSocket ws;
        ws.wsConnectYazici();
        QPointer<QWebSocket> ilk = yaziciKanali();
        QTRY_COMPARE(ilk->state(), QAbstractSocket::ConnectedState);
        ws.wsConnectYazici();
        QPointer<QWebSocket> ikinci = yaziciKanali();
        QVERIFY(ikinci != ilk);
        QTRY_COMPARE(ikinci->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(ilk->state(), QAbstractSocket::ConnectedState); // the first stays open

        // The service closes the first: the channel keeps the second.
        servis.kapat(QStringLiteral("/yazici"), 0);
        QTRY_VERIFY(!ilk);
        // A closing link may empty the channel only if the channel still holds that very link;
        // otherwise the late end of an old one would cut off its successor.
        QCOMPARE(yaziciKanali(), ikinci);

        servis.kapat(QStringLiteral("/yazici"), 0);
        QTRY_VERIFY(!yaziciKanali());
    }

    // Without a device service each opening of the customer display fails: the link it
    // replaces is freed, whether it had failed already or fails afterwards.
    void reddedilenBaglantiDegisinceBirakilir_data()
    {
        QTest::addColumn<bool>("onceBitti");
        QTest::newRow("failed before") << true;
        QTest::newRow("failing after") << false;
    }
    void reddedilenBaglantiDegisinceBirakilir()
    {
        QFETCH(bool, onceBitti);
        KavWebSocket ws;
        ws.wsConnectMusteriEkrani(); // nothing listens on 3010
        QPointer<QWebSocket> ilk = musteriEkraniKanali();
        QVERIFY(ilk);
        if (onceBitti)
            QTRY_COMPARE(ilk->state(), QAbstractSocket::UnconnectedState);
        // In one row the first link has already failed here and no further signal of its failure
        // will come, so the replacement itself must free it. In the other it is still connecting
        // and has to be freed as well.
        ws.wsConnectMusteriEkrani();
        QVERIFY(musteriEkraniKanali() != ilk);
        QTRY_VERIFY(!ilk);
        QVERIFY(musteriEkraniKanali());
    }

    // The printer's channel empties itself on refusal, whereas the cash register's and the
    // customer display's keep the failed socket.
    void yaziciReddedilinceKanalBosalir()
    {
        KavWebSocket ws;
        ws.wsConnectYazici(); // nothing listens on 3010
        QVERIFY(yaziciKanali());
        QTRY_VERIFY(!yaziciKanali());
    }

    void digerKanallarReddedilinceKalir()
    {
        KavWebSocket ws;
        ws.wsConnectYazarkasa();
        QPointer<QWebSocket> s = yazarkasaKanali();
        QTRY_COMPARE(s->state(), QAbstractSocket::UnconnectedState);
        // Lets the event loop run a little longer, so that a delayed clearing of the channel would
        // show before the comparison.
        QTest::qWait(50);
        QCOMPARE(yazarkasaKanali(), s); // the screen that uses it clears it
    }

    void etiketYazicisiKendiAdresini()
    {
        // The shared address is made different from the label printer's own, so the host checked
        // below reveals which setting was used.
        Static::ayarlarJson().insert(QStringLiteral("YAZICI_SERVIS_ADRESI"), QStringLiteral("127.0.0.9"));
        FakeDeviceService servis(3420);
        KavWebSocket ws;
        ws.wsConnectTupBarkodu();
        QTRY_COMPARE(servis.baglantilar.size(), 1);
        QCOMPARE(tupBarkodKanali()->requestUrl().host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(tupBarkodKanali()->requestUrl().port(), 3420);
    }

    // A number or an absent key counts as no address. Printer, cash register and scale then return
    // quietly and leave their channels as they were, while customer display and label printer
    // throw KavHata.
    void adresMetinDegilse()
    {
        KavWebSocket ws;
        ws.wsConnectYazici();
        QPointer<QWebSocket> onceki = yaziciKanali();
        Static::ayarlarJson().insert(QStringLiteral("YAZICI_SERVIS_ADRESI"), qint64(5));
        Static::ayarlarJson().remove(QStringLiteral("ORVIA_BARKOD_YAZICI_ADRESI"));

        ws.wsConnectYazici();
        ws.wsConnectYazarkasa();
        QVERIFY(ws.wsConnectTerazi().isReady());
        QCOMPARE(yaziciKanali(), onceki);
        QVERIFY(!yazarkasaKanali());
        QVERIFY(!teraziKanali());
        QVERIFY_THROWS_EXCEPTION(KavHata, ws.wsConnectMusteriEkrani());
        QVERIFY_THROWS_EXCEPTION(KavHata, ws.wsConnectTupBarkodu());
        QVERIFY(!musteriEkraniKanali());
    }

    // A bare host passes, whichever machine it names. A port passes only for the loopback address
    // or localhost, and only with a path after it: localhost with :4000/ is accepted, kasa-1 with
    // :4000/d is not. The user part rows matter because a URL takes the text before @ as a user
    // name and connects to the host behind it.
    void adresKurali_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("loopback address") << "127.0.0.1" << true;
        QTest::newRow("localhost") << "localhost" << true;
        QTest::newRow("host name") << "kasa-1.magaza.local" << true;
        QTest::newRow("other machine") << "192.0.2.7" << true;
        QTest::newRow("loopback with port and path") << "127.0.0.1:4000/d" << true;
        QTest::newRow("localhost with port and root") << "LOCALHOST:4000/" << true;
        QTest::newRow("port without path") << "127.0.0.1:4000" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank around") << " 127.0.0.1" << false;
        QTest::newRow("space inside") << "127.0.0.1 x" << false;
        QTest::newRow("user part") << "127.0.0.1@192.0.2.7" << false;
        QTest::newRow("user part after port") << "127.0.0.1:4000@192.0.2.7" << false;
        QTest::newRow("other machine with port") << "192.0.2.7:4000" << false;
        QTest::newRow("host name with port") << "kasa-1:4000/d" << false;
        QTest::newRow("path without port") << "127.0.0.1/d" << false;
        QTest::newRow("port out of range") << "127.0.0.1:70000" << false;
        QTest::newRow("empty port") << "127.0.0.1:/d" << false;
        QTest::newRow("query") << "127.0.0.1?x=1" << false;
        QTest::newRow("query after path") << "127.0.0.1:4000/d?x=1" << false;
        QTest::newRow("fragment") << "127.0.0.1#x" << false;
        QTest::newRow("backslash") << "127.0.0.1\\x" << false;
        QTest::newRow("scheme") << "ws://127.0.0.1" << false;
        QTest::newRow("encoded") << "127.0.0.1%40x" << false;
    }

    // A refused address opens no link on any device, so the user's password goes nowhere.
    void adresKurali()
    {
        QFETCH(QString, adres);
        QFETCH(bool, kabul);
        QCOMPARE(KavWebSocket::adresGecerli(adres), kabul);
        Static::ayarlarJson().insert(QStringLiteral("YAZICI_SERVIS_ADRESI"), adres);
        Static::ayarlarJson().insert(QStringLiteral("ORVIA_BARKOD_YAZICI_ADRESI"), adres);
        KavWebSocket ws;
        ws.wsConnectYazarkasa();
        ws.wsConnectYazici();
        QVERIFY(ws.wsConnectTerazi().isReady());
        if (kabul) {
            ws.wsConnectMusteriEkrani();
            ws.wsConnectTupBarkodu();
        } else {
            QVERIFY_THROWS_EXCEPTION(KavHata, ws.wsConnectMusteriEkrani());
            QVERIFY_THROWS_EXCEPTION(KavHata, ws.wsConnectTupBarkodu());
        }
        for (Cihaz c : { Yazarkasa, Yazici, MusteriEkrani, Terazi, TupBarkod }) {
            QCOMPARE(bool(kanal(c)), kabul);
            // The text before the first colon is the expected host, lowered on both sides because
            // QUrl lowers host names: LOCALHOST:4000/ must give localhost.
            if (kabul)
                QCOMPARE(kanal(c)->requestUrl().host().toLower(), adres.section(QLatin1Char(':'), 0, 0).toLower());
        }
    }

    void teraziTamamlanmisGorevDoner()
    {
        FakeDeviceService servis(3010);
        KavWebSocket ws;
        QCoro::Task<void> gorev = ws.wsConnectTerazi();
        // The task is complete as soon as the call returns, although the service sees the
        // connection only later; awaiting it therefore doesn't mean that the scale is connected.
        QVERIFY(gorev.isReady());
        QVERIFY(teraziKanali());
        QTRY_COMPARE(servis.baglantilar.size(), 1);
    }
};

KAV_TEST(KavWebSocketTest)
#include "tst_KavWebSocketTest.moc"
