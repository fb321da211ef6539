#include "AesCtr.h"
#include "KavTestRegistry.h"
#include "KurulumAyarlari.h"
#include "Ortak.h"
#include "OrtakNative.h"

#include <QTest>
#include "TestYollari.h"

// The vectors were made with the openssl command line, independently of this code:
//   printf '<text + PKCS#7 padding>' | openssl enc -aes-256-ctr -K <hex key> -iv <hex iv> -nopad | base64
// with the keys and vectors of assets/kurulum.sample.json.
class SifrelemeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(KurulumAyarlari::dosyadanYukle(TestYollari::kaynak(QStringLiteral("/assets/kurulum.sample.json")))); }

    void vektorler_data()
    {
        QTest::addColumn<QString>("acik");
        QTest::addColumn<QString>("ortak");
        QTest::addColumn<QString>("native");
        QTest::newRow("one blank") << " " << "PhIvYqpe5Llf8XhTm0tNog==" << "9gDBOQ5QpcbP8SARbkpNcA==";
        QTest::newRow("short") << "Merhaba" << "U3hSBcQzir9Z935VnU1LpA==" << "m2q8XmA9y8DJ9yYXaExLdg==";
        QTest::newRow("full block adds a padding block") << "0123456789abcdef"
            << "LiwSXpFk3YFoxxY+9yAny5qouDWMqhg0lLfNMgJinW0=" << "5j78BTVqnP74x058AiEnGdrQWrOZBgBJuOTdbiWWHIA=";
        QTest::newRow("UTF-8") << QString::fromUtf8("Şifre ğüİ 123")
            << "24NJC9c0y3LPPcuYJGRzn7m3pyqTtQcri6jSLR19gnI=" << "E5GnUHM6ig1fPZPa0WVzTfnPRayGGR9Wp/vCcTqJA58=";
        QTest::newRow("counter over several blocks") << QString::fromUtf8("Uzun bir metin: iki bloktan fazla tutan bir örnek")
            << "S2dVA4UzgsRwkxIo/Sp4jePTwQX+1mdP8MazAnQT9xGfRqvQngbwxqawv40vxKvvIkIXoWCZkw1iLum91PxBTQ=="
            << "g3W7WCE9w7vgk0pqCCt4X6OrI4Pren8y3JWjXlPndvz4folJp1iS/nbeRZ5dYBvFnTEPIm73aelNidYhu2sFcg==";
    }

    void vektorler()
    {
        QFETCH(QString, acik);
        QFETCH(QString, ortak);
        QFETCH(QString, native);
        QCOMPARE(Ortak().sifrele(acik), ortak);
        QCOMPARE(Ortak().sifrecoz(ortak), acik);
        QCOMPARE(OrtakNative::alanSifrele(acik), native);
        QCOMPARE(OrtakNative::alanCoz(native), acik);
    }

    void bosMetinBirBosluk()
    {
        QCOMPARE(Ortak().sifrele(QString()), QStringLiteral("PhIvYqpe5Llf8XhTm0tNog=="));
        OrtakNative n;
        QCOMPARE(n.sifrecoz(n.sifrele(QString())), QStringLiteral(" "));
        QCOMPARE(n.sifrecoz(QString()), QString());
        QCOMPARE(Ortak().sifrecoz(QString()), QString());
    }

    void cozulemeyenDegisikDoner_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::newRow("not Base64") << "düz metin";
        QTest::newRow("plain ASCII word") << "Ahmet";
        QTest::newRow("length not whole blocks") << "QUJDREVGRw==";
        QTest::newRow("other key's text") << "PhIvYqpe5Llf8XhTm0tNog=="; // Ortak's cipher of " "
    }

    void cozulemeyenDegisikDoner()
    {
        QFETCH(QString, girdi);
        QCOMPARE(OrtakNative::alanCoz(girdi), girdi);
    }

    // A value kept only here gets its own IV: two passwords of one length no longer share
    // a key stream, so one known password tells nothing of another's ciphertext.
    void yerelDegerRastgeleIvIle()
    {
        const QString a = OrtakNative::yerelAlanSifrele(QStringLiteral("parola-1"));
        const QString b = OrtakNative::yerelAlanSifrele(QStringLiteral("parola-1"));
        QVERIFY(a.startsWith(QStringLiteral("r1:")));
        QVERIFY(a != b);
        QCOMPARE(OrtakNative::alanCoz(a), QStringLiteral("parola-1"));
        QCOMPARE(OrtakNative::alanCoz(b), QStringLiteral("parola-1"));
        QVERIFY(!a.contains(OrtakNative::alanSifrele(QStringLiteral("parola-1"))));
        // Values stored in the fixed form before still read.
        QCOMPARE(OrtakNative::alanCoz(OrtakNative::alanSifrele(QStringLiteral("eski"))), QStringLiteral("eski"));
        // A damaged value comes back as it was, as the fixed form's do.
        QCOMPARE(OrtakNative::alanCoz(QStringLiteral("r1:xx")), QStringLiteral("r1:xx"));
        QCOMPARE(OrtakNative::alanCoz(QStringLiteral("r1:AAAA:")), QStringLiteral("r1:AAAA:"));
    }

    void ikiSifreleyiciAyri()
    {
        QVERIFY(Ortak().sifrele("x") != OrtakNative::alanSifrele("x"));
        // A value from one instance opens in any other, made later.
        const QString s = OrtakNative().sifrele(QStringLiteral("1234"));
        QCOMPARE(OrtakNative().sifrecoz(s), QStringLiteral("1234"));
    }

    void gecersizAnahtarBosVerir()
    {
        const AesCtr kisa(QByteArray("kisa"), QByteArray("0123456789abcdef"));
        QVERIFY(!kisa.gecerli());
        QCOMPARE(kisa.metinSifrele(QStringLiteral("x")), QString());
        QCOMPARE(kisa.metinCoz(QStringLiteral("PhIvYqpe5Llf8XhTm0tNog==")), QStringLiteral("PhIvYqpe5Llf8XhTm0tNog=="));
    }

    void bozukDolguReddedilir()
    {
        const AesCtr aes(QByteArray(32, 'k'), QByteArray(16, 'i'));
        const QByteArray sifreli = *aes.sifrele("abc");
        QByteArray bozuk = sifreli;
        bozuk[bozuk.size() - 1] = char(bozuk.at(bozuk.size() - 1) ^ 0x20); // padding byte becomes > 16
        QVERIFY(!aes.coz(bozuk).has_value());
        QCOMPARE(*aes.coz(sifreli), QByteArray("abc"));
    }
};

KAV_TEST(SifrelemeTest)
#include "tst_SifrelemeTest.moc"
