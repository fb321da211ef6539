/*
 * Checks the rebuild of the quick sale stock list, which holds one row per item and unit. Before
 * each test a fresh environment gets sample items and units, and the stock card view is created
 * after them; tempStokListesiOlustur() then fills the list, and the tests read it back through
 * satirlar() or a direct query. The main-unit setting lives in static settings, so it is removed
 * after each test.
 */
#include "BllStokKartiHs.h"
#include "BllViewStokKarti.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {
void sql(const QString &metin, const QVariantList &d = {})
{
    KavSql::calistir(veritabani(), metin, d);
}

// Item 1 with three units (the first the main one), item 2 with one.
void ornekStoklar()
{
    for (int i = 1; i <= 3; ++i)
        sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (?,?,?,?)",
            {i, QString("B%1").arg(i), QString("B%1").arg(i), i == 1 ? 1 : 0});
    sql("insert into M_ITEMS (LOGICALREF, CODE, NAME, KALAN) values (1,'S1','Vida',6), (2,'S2','Somun',1)");
    // Unit rows 11 to 13 belong to item 1 and have the factors 1, 2 and 3 in CONVFACT2, which the
    // remaining-stock check relies on.
    for (int i = 1; i <= 3; ++i)
        sql("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values (?,1,?,1,?)",
            {10 + i, i, i});
    sql("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values (21,2,1,1,1)");
}

QStringList satirlar()
{
    QStringList l;
    // The ORDER BY rides along in the condition text, so the 1=1 is needed to give it a condition
    // to follow. The fixed order lets the result be compared as a plain list, such as S1/1, S1/2.
    for (const QVariantMap &s : BllStokKartiHs().getAllWithSpecificQuery("1=1 ORDER BY CODE, UNITLINEREF", {}, false))
        l << s.value("CODE").toString() + "/" + s.value("UNITLINEREF").toString();
    return l;
}
} // namespace

class HizliSatisListesiTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> ortam;

private Q_SLOTS:
    void init()
    {
        ortam = std::make_unique<TestOrtami>();
        ornekStoklar();
        BllViewStokKarti().createStokKartiView(false);
    }
    void cleanup()
    {
        Static::ayarlarJsonSistem().remove("SADECE_ANA_BIRIM_GELSIN");
        ortam.reset();
    }

    void anaBirimAyari_data()
    {
        QTest::addColumn<QVariant>("ayar");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("kapali") << QVariant(false) << QStringList{"S1/1", "S1/2", "S1/3", "S2/1"};
        // An invalid QVariant leaves the setting absent, which must act like false.
        QTest::newRow("yok") << QVariant() << QStringList{"S1/1", "S1/2", "S1/3", "S2/1"};
        // Unit 1 is the only one with MAINUNIT 1, so one row per item is left.
        QTest::newRow("acik") << QVariant(true) << QStringList{"S1/1", "S2/1"};
    }

    void anaBirimAyari()
    {
        QFETCH(QVariant, ayar);
        QFETCH(QStringList, beklenen);
        if (ayar.isValid())
            Static::ayarlarJsonSistem().insert("SADECE_ANA_BIRIM_GELSIN", ayar);
        bekle(BllStokKartiHs().tempStokListesiOlustur(nullptr));
        QCOMPARE(satirlar(), beklenen);
    }

    // A second rebuild replaces the rows and takes the items' current state.
    void ikinciKezKurulumCiftlemez()
    {
        bekle(BllStokKartiHs().tempStokListesiOlustur(nullptr));
        // Row 21 is the only unit of item 2, so the item must vanish from the second build.
        sql("delete from M_ITEM_UNIT where LOGICALREF = 21");
        bekle(BllStokKartiHs().tempStokListesiOlustur(nullptr));
        QCOMPARE(satirlar(), (QStringList{"S1/1", "S1/2", "S1/3"}));
        const auto kalan = BllStokKartiHs().getAllWithSpecificQuery("UNITLINEREF = 3", {}, false);
        QCOMPARE(kalan.size(), 1);
        // Item 1 has 6 left and unit 3 has the factor 3, so 6 / 3 = 2 is left in that unit.
        QCOMPARE(kalan.first().value("KALAN").toDouble(), 2.0);
    }

    void zamaniSaklanir()
    {
        bekle(BllStokKartiHs().tempStokListesiOlustur(nullptr));
        const QDateTime t =
            QDateTime::fromString(KavLocalStorage().getLocalStorage("PerakendeTempTarihi"), "dd.MM.yyyy HH:mm");
        // Has to come first: secsTo() returns 0 for an invalid time, which would pass the check
        // below.
        QVERIFY(t.isValid());
        // The stored text has no seconds, so up to a minute is lost before any running time; 120
        // seconds leaves room for both.
        QVERIFY(qAbs(t.secsTo(QDateTime::currentDateTime())) < 120);
    }
};

KAV_TEST(HizliSatisListesiTest)
#include "tst_HizliSatisListesiTest.moc"
