/*
 * Drives the vehicle card page and the driver list against the fake service and checks what is
 * posted as well as what the pages hold. The card tests save or delete through bekle() while a
 * KwBetik answers the alerts, then read the form of the last request back. The driver test fills
 * the local constants instead and expects no request at all. Every test gets its own
 * DagitimTestOrtami from init(), so the request record starts empty each time.
 */
#include "AracTanimiPage.h"
#include "BllSabit.h"
#include "DagitimTestOrtami.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSayiAlani.h"
#include "SoforBilgileriPage.h"
#include "Static.h"

// Vehicle cards and the drivers among the constants.
class AracTest : public QObject
{
    Q_OBJECT
private:
    // Must be there before a page is built, since its constructor sets up the service address and
    // the replies. The pages are locals of the tests, so they are gone before cleanup() resets
    // this.
    std::unique_ptr<DagitimTestOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<DagitimTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    // The ERP's whole card, its audit fields as JSON null and its unit references.
    void yeniAracDokunulmadan()
    {
        AracYonetimPage sayfa(std::nullopt);
        KwBetik betik;
        betik.onay(true);
        bekle(sayfa.kaydet());
        const QByteArray json = m_o->istekler("/Tanimlamalar/AracEkleGuncelle").last().form.value("aracJSON").toUtf8();
        const QVariantMap g = KavJson::parse(json).toMap();
        // The count pins the whole record: a key added to the card or dropped from it fails here,
        // even one whose value is null.
        QCOMPARE(g.size(), 47);
        int bos = 0;
        for (auto it = g.cbegin(); it != g.cend(); ++it)
            bos += it.value().isNull() ? 1 : 0;
        QCOMPARE(bos, 10);
        // Looked for in the raw text, because in the parsed map a missing key and an explicit null
        // both give a null value.
        QVERIFY(json.contains("\"CAPIBLOCK_CREADEDDATE\":null"));
        QCOMPARE(g.value("WIDTHREF").toInt(), 1);
        QCOMPARE(g.value("AREAREF").toInt(), 7);
        QCOMPARE(g.value("VOLUMEREF").toInt(), 12);
        QCOMPARE(g.value("WEIGHTREF").toInt(), 18);
        QCOMPARE(g.value("RECSTATUS").toInt(), 2);
        // 0 is the key of a card built from nullopt; an opened card carries its own, such as the 4
        // used in the tests below.
        QCOMPARE(g.value("LOGICALREF").toInt(), 0);
        QCOMPARE(g.value("CODE").toString(), QString());
        QVERIFY(g.contains("VOLUME_"));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Bilgi" });
    }

    // A measure is a number field: junk or an emptied field keeps the last good value, which
    // is what reaches the ERP; never a 0 reported as saved.
    void olcuAlani_data()
    {
        // Each row is typed into a field that holds 1. "abc" is refused whole and leaves 1, "3a"
        // takes the 3 and refuses the letter, and "1.500,50" reads the dot as grouping and the
        // comma as decimal, giving 1500.5.
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("deger");
        QTest::newRow("comma") << "12,5" << 12.5;
        QTest::newRow("letters") << "abc" << 1.0;
        QTest::newRow("junk after a number") << "3a" << 3.0;
        QTest::newRow("emptied") << "" << 1.0;
        QTest::newRow("grouped") << "1.500,50" << 1500.5;
        QTest::newRow("whole") << "7" << 7.0;
    }
    void olcuAlani()
    {
        QFETCH(QString, yazilan);
        QFETCH(double, deger);
        // Starts at 1 rather than 0, so a kept value can be told from a fallback to zero.
        AracYonetimPage sayfa(QVariantMap { { "LOGICALREF", 4 }, { "WIDTH", 1.0 } });
        QCOMPARE(sayfa.findChild<KwSayiAlani *>("WIDTH")->satir()->text(), QString("1"));
        yaz(&sayfa, "WIDTH", yazilan);
        const QVariant v = sayfa.state()->kayit().value("WIDTH");
        QCOMPARE(v.typeId(), int(QMetaType::Double));
        QCOMPARE(v.toDouble(), deger);
        // a text field stays text
        yaz(&sayfa, "PLAQUE", "35 ABC 12");
        QCOMPARE(sayfa.state()->kayit().value("PLAQUE"), QVariant(QString("35 ABC 12")));
        KwBetik betik;
        betik.onay(true);
        bekle(sayfa.kaydet());
        const QByteArray json = m_o->istekler("/Tanimlamalar/AracEkleGuncelle").last().form.value("aracJSON").toUtf8();
        // Compared again in the posted JSON: the state may hold the right number while the save
        // sends another.
        QCOMPARE(KavJson::parse(json).toMap().value("WIDTH").toDouble(), deger);
    }

    // The key travels as text in the form field "id", taken from the card's LOGICALREF. One alert
    // is the only dialog recorded.
    void kayitliAracSilinir()
    {
        AracYonetimPage sayfa(QVariantMap { { "LOGICALREF", 4 }, { "DEFINITION", "Kamyon" } });
        KwBetik betik;
        betik.onay(true);
        bekle(sayfa.silmek());
        QCOMPARE(m_o->istekler("/Tanimlamalar/AracSil").last().form.value("id"), QString("4"));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Bilgi" });
    }

    // Type-2 constants sorted by TITLE; none gives an empty grid.
    void soforler_data()
    {
        QTest::addColumn<QList<QVariantMap>>("sabitler");
        QTest::addColumn<QStringList>("unvanlar");
        // JSON_OBJECT holds a whole list as JSON text, stored here as Veli, Ali to show the
        // sorting. The type-1 constant has no TITLE, so if it slipped in, an empty name would
        // appear in the result.
        QTest::newRow("drivers") << QList<QVariantMap> {
            { { "TYPE", 2 }, { "JSON_OBJECT", R"([{"CODE":"S2","TITLE":"Veli"},{"CODE":"S1","TITLE":"Ali"}])" } },
            { { "TYPE", 1 }, { "JSON_OBJECT", R"([{"DEFINITION_":"Peşin"}])" } }
        } << QStringList { "Ali", "Veli" };
        QTest::newRow("none") << QList<QVariantMap> { { { "TYPE", 1 }, { "JSON_OBJECT", R"([{"DEFINITION_":"Peşin"}])" } } }
                              << QStringList {};
    }
    void soforler()
    {
        QFETCH(QList<QVariantMap>, sabitler);
        // Stored before the page is built, so that its first read already finds them.
        BllSabit().bulkInsert(sabitler);
        SoforBilgileriPage sayfa;
        QStringList unvanlar;
        // Gives events queued while the page was built a turn before its rows are read.
        QCoreApplication::processEvents();
        for (const QVariantMap &s : sayfa.state()->satirlar())
            unvanlar << s.value("TITLE").toString();
        QTEST(unvanlar, "unvanlar");
        QVERIFY(m_o->servis->istekler.isEmpty());
    }
};

KAV_TEST(AracTest)
#include "tst_AracTest.moc"
