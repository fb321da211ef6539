/*
 * Checks the reads of BllViewStokKarti against a small set of items, units and item-unit rows
 * written with plain SQL. init() rebuilds this data and the view for each test, including each
 * data row. The tests then look up the rows of one item, add up weights for a list of requests and
 * list the item categories. The expected values follow directly from the seed rows, so a change
 * there has to be carried through to the tests.
 */
#include "BllViewStokKarti.h"
#include "KavSql.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

// Declared before the test table first names it, or an optimised build rejects it.
Q_DECLARE_METATYPE(StokAgirlik)

namespace {
void sql(const QString &metin, const QVariantList &d = {})
{
    KavSql::calistir(veritabani(), metin, d);
}

QVariantMap satir(const QString &birim, double agirlik)
{
    return {{"birimAdi", birim}, {"agirlik", agirlik}};
}
} // namespace

class StokOkumalariTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> ortam;

private Q_SLOTS:
    void init()
    {
        ortam = std::make_unique<TestOrtami>();
        sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1,'KG','KG',1), (2,'AD','ADET',0), "
            "(3,'K','KOLI',0)");
        // The groups cover the cases of kategoriler(): a repeated one (items 5 and 6), an empty
        // one (3) and a NULL one (4). Item 3 also has no name, which the weight test uses.
        sql("insert into M_ITEMS (LOGICALREF, CODE, NAME, STGRPCODE) values (1,'S1','Un','zeytin'), "
            "(2,'S2','Şeker','çay'), (3,'S3',NULL,''), (4,'S4','Tuz',NULL), (5,'S5','Pirinç','Bakliyat'), "
            "(6,'S6','Nohut','Bakliyat')");
        // Item 1 has two units, KG with weight 1.0 and ADET with 0.5; item 3 has one unit with a
        // NULL weight. Items 4 to 6 have no unit rows.
        sql("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2, WEIGHT) values "
            "(11,1,1,1,1,1.0), (12,1,2,1,1,0.5), (21,2,1,1,1,1.0), (31,3,3,1,1,NULL)");
        BllViewStokKarti().createStokKartiView(false);
    }
    void cleanup() { ortam.reset(); }

    // Without a unit, each unit row of the item is returned. With unit 2 only row 12 is left, and
    // an unknown unit or item gives an empty list.
    void birStokunSatirlari()
    {
        BllViewStokKarti v;
        QCOMPARE(v.stokGetirIDBazli(1).size(), 2);
        const auto l = v.stokGetirIDBazli(1, 2);
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value("ITEMUNIT_LOGICALREF").toInt(), 12);
        QVERIFY(v.stokGetirIDBazli(1, 3).isEmpty());
        QVERIFY(v.stokGetirIDBazli(99).isEmpty());
    }

    void agirliklar_data()
    {
        QTest::addColumn<QList<StokAgirlik>>("istekler");
        QTest::addColumn<QVariantList>("detay");
        QTest::addColumn<QVariantList>("grup");
        // A request names item, unit and quantity, and the weight is quantity times WEIGHT: {1, 2,
        // 4} gives 4 x 0.5 = 2.0.
        QTest::newRow("iki birim") << QList<StokAgirlik>{{1, 1, 3}, {1, 2, 4}}
                                   << QVariantList{QVariantMap{{"urunAdi", "Un"}, {"birimAdi", "KG"}, {"agirlik", 3.0}},
                                                   QVariantMap{{"urunAdi", "Un"}, {"birimAdi", "ADET"}, {"agirlik", 2.0}}}
                                   << QVariantList{satir("KG", 3), satir("ADET", 2)};
        // Two items in the same unit keep their own detail rows but share one group row, 3 + 1.5 =
        // 4.5.
        QTest::newRow("ayni birim toplanir")
            << QList<StokAgirlik>{{1, 1, 3}, {2, 1, 1.5}}
            << QVariantList{QVariantMap{{"urunAdi", "Un"}, {"birimAdi", "KG"}, {"agirlik", 3.0}},
                            QVariantMap{{"urunAdi", "Şeker"}, {"birimAdi", "KG"}, {"agirlik", 1.5}}}
            << QVariantList{satir("KG", 4.5)};
        // Item 99 does not exist and item 1 has no unit 3. Both requests are skipped without a
        // zero row, and only 2 x 1.0 is left.
        QTest::newRow("gorunumde olmayan eklenmez")
            << QList<StokAgirlik>{{99, 1, 3}, {1, 3, 2}, {1, 1, 2}}
            << QVariantList{QVariantMap{{"urunAdi", "Un"}, {"birimAdi", "KG"}, {"agirlik", 2.0}}}
            << QVariantList{satir("KG", 2)};
        // A NULL name becomes an empty text and a NULL weight counts as 0; the row itself is kept.
        QTest::newRow("bos ad ve agirlik") << QList<StokAgirlik>{{3, 3, 5}}
                                           << QVariantList{QVariantMap{{"urunAdi", ""}, {"birimAdi", "KOLI"}, {"agirlik", 0.0}}}
                                           << QVariantList{satir("KOLI", 0)};
    }

    void agirliklar()
    {
        QFETCH(QList<StokAgirlik>, istekler);
        QFETCH(QVariantList, detay);
        QFETCH(QVariantList, grup);
        const QVariantMap m = BllViewStokKarti().stokAgirliklariGetir(istekler);
        QCOMPARE(m.value("stokAgirliklari").toList(), detay);
        QCOMPARE(m.value("stokAgirliklariBirimGrup").toList(), grup);
    }

    void kategoriler()
    {
        QStringList adlar;
        for (const QVariantMap &k : BllViewStokKarti().kategoriler()) {
            QCOMPARE(k.value("ID"), k.value("NAME"));
            adlar << k.value("NAME").toString();
        }
        // "Tümü" leads, then each group once, without the empty and NULL ones. The order follows
        // character codes, so "çay" comes after "zeytin".
        QCOMPARE(adlar, (QStringList{"Tümü", "Bakliyat", "zeytin", "çay"}));
        // One entry remains even when there are no items at all.
        sql("delete from M_ITEMS");
        QCOMPARE(BllViewStokKarti().kategoriler().size(), 1);
    }
};

KAV_TEST(StokOkumalariTest)
#include "tst_StokOkumalariTest.moc"
