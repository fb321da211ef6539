/*
 * Tests the two directions a settings document travels: a map becomes stored text, and stored text
 * is laid over the shared maps in Static. The system document loses its readable passwords on the
 * way out and gets them back on the way in, while unusable text must leave the shared maps alone.
 * The installation file has to be loaded first, because some system defaults are taken from it.
 * Both shared maps go back to their defaults before each test, so the tests do not depend on their
 * order.
 */
#include "AyarBelgeleri.h"
#include "KavJson.h"
#include "KavTestRegistry.h"
#include "KurulumAyarlari.h"
#include "OrtakNative.h"
#include "Static.h"
#include "StaticVarsayilanlar.h"

#include <QTest>
#include "TestYollari.h"

class AyarBelgeleriTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(KurulumAyarlari::dosyadanYukle(TestYollari::kaynak(QStringLiteral("/assets/kurulum.sample.json")))); }
    void init()
    {
        Static::ayarlarJsonSistem() = StaticVarsayilanlar::sistemAyarlari();
        Static::ayarlarJson() = StaticVarsayilanlar::cihazAyarlari();
    }
    // The shared maps outlive this object, so the last test's values are replaced by the defaults
    // here.
    void cleanupTestCase() { init(); }

    void sifrelerSaklanirkenSifrelenir()
    {
        QVariantMap belge = StaticVarsayilanlar::sistemAyarlari();
        belge.insert("TELSAM_SIFRE", QStringLiteral("sms-gizli"));
        QVariantMap edevlet = belge.value("EDEVLET_AYARLARI").toMap();
        edevlet.insert("SIFRE", QStringLiteral("posta-gizli"));
        belge.insert("EDEVLET_AYARLARI", edevlet);
        QVariantMap orvia = belge.value("ORVIA_AYARLARI").toMap();
        orvia.insert("SANBAK_SIFRE", QStringLiteral("sanbak-gizli"));
        belge.insert("ORVIA_AYARLARI", orvia);

        // The three planted passwords all contain "gizli", so one search covers the top level and
        // both nested groups.
        const QByteArray metin = AyarBelgeleri::sistemAyarlariSaklamaMetni(belge);
        QVERIFY(!metin.contains("gizli"));
        QVERIFY(!metin.contains(KurulumAyarlari::deger("REST_LOGO_SIFRE").toUtf8())); // the installation's REST password
        const QVariantMap saklanan = KavJson::parse(metin).toMap();
        QCOMPARE(OrtakNative::alanCoz(saklanan.value("TELSAM_SIFRE").toString()), QStringLiteral("sms-gizli"));
        QCOMPARE(saklanan.value("YANDEX_MAIL_SIFRE").toString(), QString()); // empty stays empty
        // The text keeps its own key order. A QVariantMap sorts by key and would put
        // CHANGED_DEFAULT_SETTINGS before EDEVLET_AYARLARI, not at the end.
        QVERIFY(metin.startsWith("{\"BELGE_KAYDETMEDEN_YAZDIRMA\":"));
        QVERIFY(metin.endsWith(",\"CHANGED_DEFAULT_SETTINGS\":[]}"));

        QVERIFY(AyarBelgeleri::sistemAyarlariniUygula(QString::fromUtf8(metin)));
        const QVariantMap &m = Static::ayarlarJsonSistem();
        QCOMPARE(m.value("TELSAM_SIFRE").toString(), QStringLiteral("sms-gizli"));
        QCOMPARE(m.value("EDEVLET_AYARLARI").toMap().value("SIFRE").toString(), QStringLiteral("posta-gizli"));
        QCOMPARE(m.value("ORVIA_AYARLARI").toMap().value("SANBAK_SIFRE").toString(), QStringLiteral("sanbak-gizli"));
        QCOMPARE(m.value("REST_SERVIS_AYARLARI").toMap().value("LOGO_SIFRE").toString(), KurulumAyarlari::deger("REST_LOGO_SIFRE"));
        QCOMPARE(m.value("YANDEX_MAIL_SIFRE").toString(), QString());
    }

    // A copy stored before passwords were encrypted still loads.
    void duzSaklanmisSifreOkunur()
    {
        QVERIFY(AyarBelgeleri::sistemAyarlariniUygula(QStringLiteral(R"({"TELSAM_SIFRE":"eski"})")));
        QCOMPARE(Static::ayarlarJsonSistem().value("TELSAM_SIFRE").toString(), QStringLiteral("eski"));
    }

    void katalogTasarimi_data()
    {
        QTest::addColumn<QString>("kayitli");
        QTest::addColumn<bool>("asset");
        QTest::newRow("empty text filled from the asset") << R"({"KATALOG_TASARIM":""})" << true;
        QTest::newRow("absent key filled too") << R"({"LOGO_MODEL":2})" << true;
        // This design has no doctype, so finding none afterwards shows that the asset did not
        // overwrite it.
        QTest::newRow("own design kept") << R"({"KATALOG_TASARIM":"<p>x</p>"})" << false;
    }

    void katalogTasarimi()
    {
        QFETCH(QString, kayitli);
        QFETCH(bool, asset);
        QVERIFY(AyarBelgeleri::sistemAyarlariniUygula(kayitli));
        const QString k = Static::ayarlarJsonSistem().value("KATALOG_TASARIM").toString();
        QCOMPARE(k.contains(QStringLiteral("<!DOCTYPE html>")), asset);
    }

    // The last row is valid JSON but not an object, so parsing without an error is not enough to
    // be accepted.
    void jsonOlmayanKopyaDokunmaz_data()
    {
        QTest::addColumn<QVariant>("kayitli");
        QTest::newRow("null") << QVariant();
        QTest::newRow("not JSON") << QVariant(QStringLiteral("{bozuk"));
        QTest::newRow("a list") << QVariant(QStringLiteral("[1,2]"));
    }

    void jsonOlmayanKopyaDokunmaz()
    {
        QFETCH(QVariant, kayitli);
        // A value planted before the refused calls, which must still be there after them.
        Static::ayarlarJsonSistem().insert("LOGO_MODEL", qlonglong(2));
        QVERIFY(!AyarBelgeleri::sistemAyarlariniUygula(kayitli));
        QVERIFY(!AyarBelgeleri::cihazAyarlariniUygula(kayitli));
        QCOMPARE(Static::ayarlarJsonSistem().value("LOGO_MODEL").toLongLong(), 2);
        // Filling the empty catalogue design from the asset must not happen either when the copy
        // is refused.
        QCOMPARE(Static::ayarlarJsonSistem().value("KATALOG_TASARIM").toString(), QString());
    }

    void cihazAyarlari()
    {
        QVERIFY(AyarBelgeleri::cihazAyarlariniUygula(QStringLiteral(R"({"SYNC_TIMER":60,"BILINMEYEN":1})")));
        QCOMPARE(Static::ayarlarJson().value("SYNC_TIMER").toLongLong(), 60);
        const QByteArray metin = AyarBelgeleri::cihazAyarlariSaklamaMetni(Static::ayarlarJson());
        QVERIFY(metin.startsWith("{\"PDF_SAYFA_YONU\":0,\"PDF_SAYFA_TIPI\":0,\"ORVIA_BARKOD_AYRAC\":13,"));
        QVERIFY(metin.endsWith("\"OKUTMA_MIKTARI_GOSTER\":false}"));
        // The unknown key may be dropped on loading or on saving; this check only demands that it
        // never reaches the stored text.
        QVERIFY(!metin.contains("BILINMEYEN"));
    }
};

KAV_TEST(AyarBelgeleriTest)
#include "tst_AyarBelgeleriTest.moc"
