/*
 * Runs BaseRepository against a real SQLite database: paging, filters, single and bulk writes,
 * rollback and the handling of schema changes. Each test gets its own environment with one
 * ordinary table, an order table that is not paged and a view, and it must be in place before any
 * SQL runs. The small helpers reach the database directly, so their results do not depend on the
 * repository being tested. Failures are expected as VeritabaniHatasi, and row counts before and
 * after show whether data was touched.
 */
#include "BaseRepository.h"
#include "KavHata.h"
#include "KavSql.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"
#include "VeritabaniBaglantisi.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <QTest>
#include <memory>

namespace {
void sql(const QString &metin)
{
    KavSql::calistir(veritabani(), metin);
}

// Counts with plain SQL because getAll() may stop at the page size. The table name is joined into
// the statement, so it must be a fixed name from the tests.
int sayi(const QString &tablo)
{
    QSqlQuery q = KavSql::calistir(veritabani(), "select count(*) from " + tablo);
    q.next();
    return q.value(0).toInt();
}

// Builds rows numbered from 1; the third is "Ürün 3", 3 and 4.5. They carry no PK_ID, so SQLite
// assigns it, and a count of 0 gives an empty list.
QList<QVariantMap> satirlar(int adet)
{
    QList<QVariantMap> l;
    for (int i = 1; i <= adet; ++i)
        l << QVariantMap{{"AD", QStringLiteral("Ürün %1").arg(i)}, {"ADET", i}, {"TUTAR", i * 1.5}};
    return l;
}
} // namespace

class BaseRepositoryTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> ortam;

private Q_SLOTS:
    void init()
    {
        // cleanup() has already destroyed the previous environment. Assignment alone would build
        // the new one while the old one still existed.
        ortam = std::make_unique<TestOrtami>();
        // There is no "if not exists" here, so a table left over from another test would make this
        // fail at once.
        sql("create table T_DENEME (PK_ID INTEGER PRIMARY KEY ASC, AD text, ADET integer, TUTAR double, IS_SYNC smallint)");
        sql("create table if not exists M_ORDER_FICHE (PK_ID INTEGER PRIMARY KEY ASC, M_TYPE integer, IS_SYNC smallint)");
        sql("create view V_DENEME as select * from T_DENEME");
    }
    void cleanup() { ortam.reset(); }

    void sayfalama_data()
    {
        // In the take column -1 means that no take is passed; the test turns it into nullopt.
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<int>("take");
        QTest::addColumn<bool>("takeDahil");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("page size") << "T_DENEME" << -1 << true << 100;
        QTest::newRow("take 50") << "T_DENEME" << 50 << true << 50;
        QTest::newRow("paging off") << "T_DENEME" << -1 << false << 250;
        QTest::newRow("view is paged too") << "V_DENEME" << -1 << true << 100;
        // For this table even an explicit take of 10 is ignored and all 250 rows come back.
        QTest::newRow("unpaged table ignores take") << "M_ORDER_FICHE" << 10 << true << 250;
        QTest::newRow("unpaged table, default") << "M_ORDER_FICHE" << -1 << true << 250;
    }

    void sayfalama()
    {
        QFETCH(QString, tablo);
        QFETCH(int, take);
        QFETCH(bool, takeDahil);
        QFETCH(int, beklenen);
        // With 250 rows in both tables, a page of 100 or a take of 50 can be told from a full
        // read.
        BaseRepository("T_DENEME").bulkInsert(satirlar(250));
        QList<QVariantMap> fis;
        for (int i = 0; i < 250; ++i)
            fis << QVariantMap{{"M_TYPE", 1}, {"IS_SYNC", 0}};
        BaseRepository("M_ORDER_FICHE").bulkInsert(fis);

        const BaseRepository r(tablo);
        const auto sonuc = r.getAll({}, take < 0 ? std::nullopt : std::optional<int>(take), takeDahil);
        QCOMPARE(sonuc.size(), beklenen);
    }

    void sayfaBoyutuAyardanGelir()
    {
        BaseRepository("T_DENEME").bulkInsert(satirlar(60));
        // The setting is changed before the repository is constructed, and 60 rows are enough to
        // show a limit of 30.
        Static::ayarlarJson().insert("LIST_AMOUNT", 30);
        const BaseRepository sonra("T_DENEME");
        QCOMPARE(sonra.listAmount(), 30);
        QCOMPARE(sonra.getAll().size(), 30);
    }

    void filtre()
    {
        const BaseRepository r("M_ORDER_FICHE");
        r.bulkInsert({{{"M_TYPE", 1}, {"IS_SYNC", 0}}, {{"M_TYPE", 2}, {"IS_SYNC", 0}}, {{"M_TYPE", 1}, {"IS_SYNC", 1}}});
        // Conditions are joined with "and": two rows have IS_SYNC 0 and two have M_TYPE 1, but
        // only the first has both.
        QCOMPARE(r.getAll({{"IS_SYNC", 0}, {"M_TYPE", 1}}).size(), 1);
        QCOMPARE(r.getAll({{"IS_SYNC", QVariant()}}).size(), 0); // a bound null equals nothing
        // Values fill the question marks in order: IS_SYNC 0, then types 1 and 2. The third row
        // drops out because its IS_SYNC is 1.
        QCOMPARE(r.getAllWithSpecificQuery("IS_SYNC=? and M_TYPE in (?,?)", {0, 1, 2}).size(), 2);
    }

    void disaridanGelenMetinCalistirilmaz_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::newRow("quote") << "x' OR '1'='1";
        QTest::newRow("statement") << "\"; DROP TABLE T_DENEME; --";
        QTest::newRow("percent") << "%";
    }

    void disaridanGelenMetinCalistirilmaz()
    {
        QFETCH(QString, metin);
        const BaseRepository r("T_DENEME");
        r.bulkInsert(satirlar(3));
        // The text is stored with extra characters around it, so an equality filter on the bare
        // text must find nothing, while a search inside the column finds this one row.
        r.insertOrUpdate({{"AD", QString("a " + metin + " b")}});
        QCOMPARE(r.getAll({{"AD", metin}}).size(), 0);
        // instr() takes the text literally. With "like" the percent row would match all four rows.
        const auto bulunan = r.getAllWithSpecificQuery("instr(AD, ?) > 0", {metin});
        QCOMPARE(bulunan.size(), 1);
        QCOMPARE(bulunan.first().value("AD").toString(), QString("a " + metin + " b"));
        // If the quote row were pasted into the statement, its "or" part would be true for every
        // row and empty the table. Bound as a value it matches nothing, and 3 + 1 rows remain.
        r.delete_({{"AD", metin}});
        QCOMPARE(sayi("T_DENEME"), 4);
    }

    // Values can be bound but column names cannot, so a filter key has to be refused unless it is
    // a real column. The row count shows that the delete never ran.
    void kolonOlmayanFiltreAnahtariReddedilir()
    {
        const BaseRepository r("T_DENEME");
        r.bulkInsert(satirlar(3));
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, r.getAll({{"1=1 or AD", 1}}));
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, r.delete_({{"ADET=ADET or 1", 1}}));
        QCOMPARE(sayi("T_DENEME"), 3);
        // A table name cannot be bound either and is already refused in the constructor.
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, BaseRepository("T_DENEME; drop table T_DENEME"));
    }

    void insertOrUpdateSatiriButunuyleDegistirir()
    {
        const BaseRepository r("T_DENEME");
        r.insertOrUpdate({{"PK_ID", 5}, {"AD", "eski"}, {"ADET", 3}, {"TUTAR", 2.5}});
        // The second write names the same key but leaves out ADET, which therefore becomes null
        // and does not keep its 3. The key that is no column is ignored.
        r.insertOrUpdate({{"PK_ID", 5}, {"IS_SYNC", 1}, {"KOLON_DEGIL", "x"}, {"AD", QVariant()}});
        const auto s = r.getAll();
        QCOMPARE(s.size(), 1);
        QCOMPARE(s.first().value("IS_SYNC").toInt(), 1);
        QVERIFY(s.first().value("AD").isNull());
        QVERIFY(s.first().value("ADET").isNull());
    }

    void insertOrUpdateSonuclari()
    {
        const BaseRepository r("T_DENEME");
        // With the second argument true the row's key comes back: 1 and 2 as assigned by SQLite,
        // then the given 9. A missing table gives no value instead of an exception.
        QCOMPARE(r.insertOrUpdate({{"AD", "a"}}, true), std::optional<qint64>(1));
        QCOMPARE(r.insertOrUpdate({{"AD", "b"}}, true), std::optional<qint64>(2));
        QCOMPARE(r.insertOrUpdate({{"PK_ID", 9}, {"AD", "c"}}, true), std::optional<qint64>(9));
        QCOMPARE(r.insertOrUpdate({{"AD", "d"}}, true, "T_YOK"), std::nullopt);
        QVERIFY(!r.execRawQuery("").has_value());
        QVERIFY(!r.execRawQuerySelect("").has_value());
        QCOMPARE(r.execRawQuerySelect("select AD from T_DENEME where PK_ID=?", {9})->first().value("AD").toString(), "c");
    }

    void topluEklemeKolonOlmayanlariBirakir()
    {
        const BaseRepository r("T_DENEME");
        // "adet" and "ADET" differ only in case, and SQLite would take them for the same column.
        // The exact name wins, so 2 is stored and not 4.
        r.bulkInsert({{{"AD", "a"}, {"FAZLA", 1}, {"adet", 4}, {"ADET", 2}},
                      {{"AD", "b"}, {"TUTAR", 1}},
                      {{"AD", "c"}, {"ICICE", QVariantMap{{"X", 1}}}}});
        const auto s = r.getAll();
        QCOMPARE(s.size(), 3);
        QCOMPARE(s.at(0).value("ADET").toInt(), 2);
        // The integer 1 comes back as a real because the column is declared double.
        QCOMPARE(s.at(1).value("TUTAR").typeId(), QMetaType::Double);
        QVERIFY(s.at(1).value("ADET").isNull());
        BaseRepository("V_DENEME").bulkInsert(satirlar(2)); // a view is no table
        QCOMPARE(sayi("T_DENEME"), 3);
    }

    void topluIslemHataVerinceHicbirSatirKalmaz()
    {
        const BaseRepository r("T_DENEME");
        QList<QVariantMap> l = satirlar(50);
        l[10].insert("PK_ID", 7);
        l[40].insert("PK_ID", 7); // collides inside the batch
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, r.bulkInsert(l));
        // Zero rows show that the ones written before the collision were taken back too.
        QCOMPARE(sayi("T_DENEME"), 0);
        r.bulkInsert(satirlar(2)); // the connection is usable afterwards
        QCOMPARE(sayi("T_DENEME"), 2);
    }

    void topluGuncelleme()
    {
        const BaseRepository r("T_DENEME");
        r.bulkInsert({{{"PK_ID", 1}, {"AD", "a"}, {"ADET", 1}}, {{"PK_ID", 2}, {"AD", "b"}, {"ADET", 2}}});
        // Only columns named in a row are written. The unknown FAZLA is ignored, and the row
        // without a PK_ID changes nothing and raises no error.
        r.bulkUpdate({{{"PK_ID", 2}, {"ADET", 20}, {"FAZLA", 1}}, {{"AD", "anahtarsiz"}}}, "PK_ID");
        const auto s = r.getAll();
        QCOMPARE(s.at(0).value("AD").toString(), QString("a"));
        QCOMPARE(s.at(1).value("ADET").toInt(), 20);
        QCOMPARE(s.at(1).value("AD").toString(), QString("b")); // columns not in the row stay
        // The key column's name becomes part of the statement, so it is checked like a filter key.
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, r.bulkUpdate({{{"AD", "x"}}}, "YOK\" = 1 or \"AD"));
    }

    void yenidenDoldurmaBasarisizsaEskiSatirlarKalir()
    {
        const BaseRepository r("T_DENEME");
        r.bulkInsert(satirlar(5));
        QList<QVariantMap> bozuk = satirlar(3);
        // The first and third rows share key 1, so the refill fails after the old rows were due to
        // be replaced. All 5 must still be there, which needs the delete and the inserts to
        // succeed or fail together.
        bozuk[0].insert("PK_ID", 1);
        bozuk[2].insert("PK_ID", 1);
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, r.bulkReplaceAll(bozuk));
        QCOMPARE(sayi("T_DENEME"), 5);
        r.bulkReplaceAll(satirlar(2));
        QCOMPARE(sayi("T_DENEME"), 2);
    }

    void silme()
    {
        const BaseRepository r("T_DENEME");
        r.bulkInsert(satirlar(4));
        r.delete_({{"ADET", 2}});
        QCOMPARE(sayi("T_DENEME"), 3);
        r.deleteAll();
        QCOMPARE(sayi("T_DENEME"), 0);
        // On a missing table delete_() throws, whereas the two questions about the table answer
        // false and an empty list.
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, BaseRepository("T_YOK").delete_({{"A", 1}}));
        QVERIFY(!BaseRepository("T_YOK").getTableCheck());
        QVERIFY(BaseRepository("T_YOK").getTableColumns().isEmpty());
        QVERIFY(!BaseRepository("V_DENEME").getTableCheck());
    }

    // The columns are learnt once per schema: a column added, a view made again with other
    // columns, or a change from another connection is seen by the next call.
    void semaDegisinceKolonlarYenilenir()
    {
        // The same object is used across the later changes, so it cannot pass merely by being
        // constructed after them.
        const BaseRepository r("T_DENEME");
        r.insertOrUpdate({{"PK_ID", 1}, {"AD", "a"}, {"YENI", "x"}});
        QVERIFY(!r.getTableColumns().contains("YENI"));
        sql("alter table T_DENEME add column YENI text");
        r.insertOrUpdate({{"PK_ID", 1}, {"AD", "b"}, {"YENI", "y"}});
        QCOMPARE(r.getAll({{"YENI", "y"}}).size(), 1);

        QVERIFY(BaseRepository("V_DENEME").getTableColumns().contains("AD"));
        sql("drop view V_DENEME");
        sql("create view V_DENEME as select PK_ID, YENI from T_DENEME");
        QCOMPARE(BaseRepository("V_DENEME").getTableColumns(), QStringList({"PK_ID", "YENI"}));
        // The answer that a table is missing must not be remembered either, or the table created
        // next would stay unseen.
        QVERIFY(!BaseRepository("T_SONRA").getTableCheck());
        sql("create table T_SONRA (A integer)");
        QVERIFY(BaseRepository("T_SONRA").getTableCheck());

        QFuture<void> baska = QtConcurrent::run([] {
            // A Qt SQL connection may only be used in the thread that opened it, so the worker
            // needs its own, which has to live until the statement is done.
            IsParcacigiBaglantisi b;
            KavSql::calistir(veritabani(), "alter table T_DENEME add column BASKA text");
        });
        // The column must exist before the next write, or BASKA would be dropped as unknown.
        baska.waitForFinished();
        r.insertOrUpdate({{"PK_ID", 2}, {"BASKA", "z"}});
        QCOMPARE(r.getAll({{"BASKA", "z"}}).size(), 1);
    }

    // Rows read as maps: a null column is an empty value, and a name that comes twice keeps
    // its last column's value.
    void satirlarAdlarVeBoslar()
    {
        const BaseRepository r("T_DENEME");
        r.insertOrUpdate({{"PK_ID", 1}, {"AD", "a"}, {"ADET", 3}});
        r.insertOrUpdate({{"PK_ID", 2}, {"AD", "b"}, {"TUTAR", 1.5}});
        // Five columns are selected but AD is named twice, so each map has four keys. In the first
        // row AD reads 3, taken from ADET. In the second ADET is null, so AD is empty although the
        // table holds "b".
        const auto l = r.execRawQuery("select PK_ID, AD, ADET, TUTAR, ADET as AD from T_DENEME order by PK_ID");
        QCOMPARE(l->size(), 2);
        QCOMPARE(l->at(0).keys(), QStringList({"AD", "ADET", "PK_ID", "TUTAR"}));
        QCOMPARE(l->at(0).value("AD").toInt(), 3);
        QVERIFY(!l->at(0).value("TUTAR").isValid());
        QVERIFY(!l->at(1).value("AD").isValid());
        QCOMPARE(l->at(1).value("TUTAR").toDouble(), 1.5);
        QCOMPARE(l->at(1).value("PK_ID").toInt(), 2);
    }

    // A transaction that leaves its scope without commit() is rolled back. The inner scope has to
    // close before the outer commit, and undoing it must leave the outer transaction able to
    // commit its own row.
    void icIceIslemGeriAlinir()
    {
        const BaseRepository r("T_DENEME");
        {
            VeritabaniIslemi dis(veritabani());
            r.insertOrUpdate({{"AD", "dis"}});
            {
                VeritabaniIslemi ic(veritabani());
                r.insertOrUpdate({{"AD", "ic"}});
            } // not committed: only the inner write goes
            dis.commit();
        }
        const auto s = r.getAll();
        QCOMPARE(s.size(), 1);
        QCOMPARE(s.first().value("AD").toString(), QString("dis"));
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the generated .moc has to be included
// after it for its slots to be found and linked.
KAV_TEST(BaseRepositoryTest)
#include "tst_BaseRepositoryTest.moc"
