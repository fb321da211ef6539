/*
 * Exercises loading, saving, downloading and uploading of the device and system settings against a
 * fake HTTP service. The settings live in two static maps, Static::ayarlarJson for the device and
 * Static::ayarlarJsonSistem for the system, which init fills with defaults before each test. A
 * test usually stores a JSON_VALUE row, calls ayarlariHazirla to lay it over memory, and compares
 * the maps with the copies taken in init. A download writes only to the table, so its values show
 * up in memory after a further ayarlariHazirla.
 */
#include "BllAyarlar.h"
#include "BllSistemAyarlari.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KurulumAyarlari.h"
#include "KavVarlik.h"
#include "OrtakNative.h"
#include "Static.h"
#include "StaticVarsayilanlar.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>
#include "TestYollari.h"

namespace {

// Sets JSON_VALUE and no other column, so the same row shape can go into the device table or the
// system table.
QVariantMap satir(const QString &json)
{
    return { { QStringLiteral("JSON_VALUE"), json } };
}

QString metin(const QVariantMap &m)
{
    return QString::fromUtf8(KavJson::yaz(m));
}

const QString getirYolu = QStringLiteral("/api/Sistem/SistemAyarGetir");

} // namespace

// The settings maps are static and outlive each test, so init has to refill them and cleanup has
// to empty them; otherwise a value inserted by one test would decide the result of the next.
class AyarlarTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;
    // Copies of the defaults as they were before the test body ran. Comparing a map with its copy
    // is how a test proves that a load changed nothing.
    QVariantMap m_cihaz;
    QVariantMap m_sistem;

private Q_SLOTS:
    // Runs once, before the first init. If it fails, Qt Test skips the test functions of this
    // class, so a missing sample file shows up here and not as many unrelated failures.
    void initTestCase() { QVERIFY(KurulumAyarlari::dosyadanYukle(TestYollari::kaynak(QStringLiteral("/assets/kurulum.sample.json")))); }

    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // The address belongs to the service instance made just above, so it has to be stored
        // again for every test.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        Static::ayarlarJson() = StaticVarsayilanlar::cihazAyarlari();
        Static::ayarlarJsonSistem() = StaticVarsayilanlar::sistemAyarlari();
        // Taken after the defaults are assigned. QVariantMap is implicitly shared, so a later
        // insert into the static map detaches it and leaves these copies as they were.
        m_cihaz = Static::ayarlarJson();
        m_sistem = Static::ayarlarJsonSistem();
    }

    void cleanup()
    {
        Static::ayarlarJson().clear();
        Static::ayarlarJsonSistem().clear();
        // Taken down in the reverse order of init: the service first, then the environment it was
        // started in.
        m_servis.reset();
        m_ortam.reset();
    }

    void bosTablolarHicbirSeyDegistirmez()
    {
        BllAyarlar().ayarlariHazirla();
        QCOMPARE(Static::ayarlarJson(), m_cihaz);
        QCOMPARE(Static::ayarlarJsonSistem(), m_sistem);
    }

    // Stored values are laid over memory; unknown keys and values of another kind are not taken.
    void kayitliAyarlarBirlesir()
    {
        // Only keys already in memory are merged. Without these two checks a missing default would
        // make the comparisons below fail, or pass, for the wrong reason.
        QVERIFY(Static::ayarlarJson().contains(QStringLiteral("LIST_AMOUNT")));
        QVERIFY(Static::ayarlarJson().contains(QStringLiteral("OTO_SYNC")));
        // One row covers three cases: 250 replaces the number in memory, the text "evet" is
        // refused because OTO_SYNC holds another kind of value, and YOK_ANAHTAR is dropped as
        // unknown.
        BllAyarlar().bulkInsert({ satir(R"({"LIST_AMOUNT":250,"OTO_SYNC":"evet","YOK_ANAHTAR":1})") });
        BllAyarlar().ayarlariHazirla();
        QCOMPARE(Static::ayarlarJson().value(QStringLiteral("LIST_AMOUNT")).toLongLong(), 250);
        QCOMPARE(Static::ayarlarJson().value(QStringLiteral("OTO_SYNC")), m_cihaz.value(QStringLiteral("OTO_SYNC")));
        QVERIFY(!Static::ayarlarJson().contains(QStringLiteral("YOK_ANAHTAR")));
        // The row went into the device table, so the system map must not move.
        QCOMPARE(Static::ayarlarJsonSistem(), m_sistem);
    }

    // The template is filled in only when a system row was stored and its text is empty. The last
    // row has the same empty text in memory but nothing stored, and stays empty.
    void katalogSablonu_data()
    {
        QTest::addColumn<bool>("sistemSatiri");
        QTest::addColumn<QString>("katalog");
        QTest::addColumn<bool>("doldurulur");
        QTest::newRow("bos metin doldurulur") << true << "" << true;
        QTest::newRow("dolu kalir") << true << "benim" << false;
        QTest::newRow("satir yoksa doldurulmaz") << false << "" << false;
    }

    void katalogSablonu()
    {
        QFETCH(bool, sistemSatiri);
        QFETCH(QString, katalog);
        QFETCH(bool, doldurulur);
        const auto sablon = KavVarlik::oku(QStringLiteral("assets/static/tasarim_katalog.html"));
        QVERIFY(sablon && !sablon->isEmpty());
        // Starts each data row from an empty value in memory, so a template found after the load
        // was put there by the load and not by the defaults.
        Static::ayarlarJsonSistem().insert(QStringLiteral("KATALOG_TASARIM"), QString());
        const QString saklanan = metin({ { QStringLiteral("KATALOG_TASARIM"), katalog } });
        if (sistemSatiri)
            BllSistemAyarlari().bulkInsert({ satir(saklanan) });
        BllAyarlar().ayarlariHazirla();
        const QString bellekte = Static::ayarlarJsonSistem().value(QStringLiteral("KATALOG_TASARIM")).toString();
        // With "benim" stored, "benim" is expected back; without a stored row, katalog is empty
        // and so is the expected value.
        QCOMPARE(bellekte, doldurulur ? QString::fromUtf8(*sablon) : katalog);
        // Filling happens in memory only: the stored document keeps the exact text that was
        // inserted, empty value included.
        if (sistemSatiri)
            QCOMPARE(BllSistemAyarlari().getAll().first().value(QStringLiteral("JSON_VALUE")).toString(), saklanan);
    }

    // A stored document that cannot be read does not stop the start: it is logged and set
    // aside, and the defaults stay, so that a reset or a new download can repair it.
    void okunamayanBelge_data()
    {
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<QVariant>("jsonValue");
        QTest::addColumn<bool>("kenaraAlinir");
        QTest::newRow("cihaz bozuk") << "M_SETTINGS" << QVariant(QStringLiteral("{bozuk")) << true;
        // [1] is valid JSON but a list and not a map, so it is set aside like broken text.
        QTest::newRow("cihaz liste") << "M_SETTINGS" << QVariant(QStringLiteral("[1]")) << true;
        QTest::newRow("cihaz bos") << "M_SETTINGS" << QVariant(QString()) << true;
        QTest::newRow("cihaz yok") << "M_SETTINGS" << QVariant() << true;
        QTest::newRow("sistem metin") << "M_SETTINGS_SISTEM" << QVariant(QStringLiteral("\"x\"")) << true;
        QTest::newRow("sistem liste") << "M_SETTINGS_SISTEM" << QVariant(QStringLiteral("[1]")) << true;
        // A JSON null counts as readable: it changes nothing in memory, and its row stays in the
        // table.
        QTest::newRow("cihaz null") << "M_SETTINGS" << QVariant(QStringLiteral("null")) << false;
        QTest::newRow("sistem null") << "M_SETTINGS_SISTEM" << QVariant(QStringLiteral("null")) << false;
    }

    void okunamayanBelge()
    {
        QFETCH(QString, tablo);
        QFETCH(QVariant, jsonValue);
        QFETCH(bool, kenaraAlinir);
        // Going through the table name lets one test body serve both settings tables.
        BaseRepository(tablo).bulkInsert({ { { QStringLiteral("JSON_VALUE"), jsonValue }, { QStringLiteral("IS_SYNC"), 0 } } });
        BllAyarlar().ayarlariHazirla();
        QCOMPARE(Static::ayarlarJson(), m_cihaz);
        QCOMPARE(Static::ayarlarJsonSistem(), m_sistem);
        // A document that was set aside has left the table, which gives 0 rows; a null document
        // leaves its 1 row.
        QCOMPARE(BaseRepository(tablo).getAll().size(), kenaraAlinir ? 0 : 1);
        // The next start reads the defaults without a word.
        BllAyarlar().ayarlariHazirla();
        QCOMPARE(Static::ayarlarJson(), m_cihaz);
    }

    void cihazAyarlariKaydedilir()
    {
        Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), qint64(321));
        BllAyarlar depo;
        // Saved twice on purpose: the second save must replace the first, so the table still holds
        // a single row.
        depo.ayarKaydet();
        depo.ayarKaydet();
        const auto satirlar = depo.getAll();
        QCOMPARE(satirlar.size(), 1);
        QCOMPARE(satirlar.first().value(QStringLiteral("IS_SYNC")).toInt(), 0);
        QVERIFY(!satirlar.first().value(QStringLiteral("CREATED_DATE")).toString().isEmpty());
        const QVariantMap saklanan
            = KavJson::parse(satirlar.first().value(QStringLiteral("JSON_VALUE")).toString().toUtf8()).toMap();
        QCOMPARE(saklanan.value(QStringLiteral("LIST_AMOUNT")).toLongLong(), 321);

        // Read back over other values it restores what was saved.
        Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), qint64(5));
        // Memory holds 5 and the table 321 at this point, so reading 321 afterwards proves that
        // the stored value wins.
        depo.ayarlariHazirla();
        QCOMPARE(Static::ayarlarJson().value(QStringLiteral("LIST_AMOUNT")).toLongLong(), 321);
    }

    void sistemAyarlariIndirilir_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("basari") << 1 << 1;
        // Codes are folded into a result: 7 comes back as 1 like a plain success, while 99 is
        // handed on unchanged.
        QTest::newRow("baska kod basari sayilir") << 7 << 1;
        QTest::newRow("hata") << 99 << 99;
    }

    void sistemAyarlariIndirilir()
    {
        QFETCH(int, kod);
        QFETCH(int, beklenen);
        BllSistemAyarlari depo;
        // Two old rows make the outcomes easy to tell apart: a success replaces both with the one
        // downloaded row, and a failure leaves both.
        depo.bulkInsert({ satir(QStringLiteral(R"({"ESKI":1})")), satir(QStringLiteral(R"({"ESKI":2})")) });
        m_servis->sonucVer(getirYolu, kod, QVariantMap { { QStringLiteral("PESIN_SATIS_CARISI"), qint64(44) } });
        QCOMPARE(bekle(depo.syncSistemAyarlari()), beklenen);
        QCOMPARE(m_servis->istekler.first().method, QByteArray("GET"));
        // Even a successful download leaves memory alone; the new values wait in the table for the
        // next ayarlariHazirla.
        QCOMPARE(Static::ayarlarJsonSistem(), m_sistem);
        const auto satirlar = depo.getAll();
        QCOMPARE(satirlar.size(), beklenen == 1 ? 1 : 2);
        const QVariantMap saklanan
            = KavJson::parse(satirlar.first().value(QStringLiteral("JSON_VALUE")).toString().toUtf8()).toMap();
        QCOMPARE(saklanan.contains(QStringLiteral("ESKI")), beklenen != 1);
        if (beklenen == 1) {
            BllAyarlar().ayarlariHazirla();
            QCOMPARE(Static::ayarlarJsonSistem().value(QStringLiteral("PESIN_SATIS_CARISI")).toLongLong(), 44);
        }
    }

    // The service sends the account passwords in clear; the stored copy keeps them encrypted
    // and loading gives the clear text back.
    void indirilenSifrelerSaklanirkenSifrelenir()
    {
        // The key has to be among the defaults, or the load at the end would ignore the downloaded
        // value as unknown.
        QVERIFY(Static::ayarlarJsonSistem().contains(QStringLiteral("TELSAM_SIFRE")));
        m_servis->sonucVer(getirYolu, 1, QVariantMap { { QStringLiteral("TELSAM_SIFRE"), QStringLiteral("gizli-123") } });
        BllSistemAyarlari depo;
        QCOMPARE(bekle(depo.syncSistemAyarlari()), 1);
        const QString saklanan = depo.getAll().first().value(QStringLiteral("JSON_VALUE")).toString();
        QVERIFY2(!saklanan.contains(QStringLiteral("gizli-123")), qPrintable(saklanan.left(300)));
        BllAyarlar().ayarlariHazirla();
        QCOMPARE(Static::ayarlarJsonSistem().value(QStringLiteral("TELSAM_SIFRE")).toString(), QStringLiteral("gizli-123"));
    }

    void sistemAyarlariGonderilir()
    {
        Static::ayarlarJsonSistem().insert(QStringLiteral("PESIN_SATIS_CARISI"), qint64(12));
        // The service refuses with a code and a text of its own, and both have to reach the caller
        // unchanged.
        m_servis->sonucVer(QStringLiteral("/api/Sistem/SistemAyarKaydet"), 99, QVariant(), QStringLiteral("olmadı"));
        BllSistemAyarlari depo;
        const IslemSonucu sonuc = bekle(depo.sistemAyarlariKaydet());
        QCOMPARE(sonuc.kod(), 99);
        QCOMPARE(sonuc.mesaj(), QStringLiteral("olmadı"));
        const auto form = m_servis->istekler.first().form;
        // The whole system map travels as JSON text in a single form field.
        QCOMPARE(form.keys(), QStringList { "ayar_json" });
        QCOMPARE(KavJson::parse(form.value(QStringLiteral("ayar_json")).toUtf8()).toMap().value(QStringLiteral("PESIN_SATIS_CARISI")).toLongLong(), 12);
        // A refused upload must not leave a row in the local table either.
        QVERIFY(depo.getAll().isEmpty());
    }
};

KAV_TEST(AyarlarTest)
#include "tst_AyarlarTest.moc"
