/*
 * Holds KavSqlOkuyucu, a reader that steps through the rows of a statement, to the results of Qt's
 * QSqlQuery. A reader is built with its SQL and values, sonraki() moves to the next row and tells
 * whether there is one, and deger() then reads a column of that row. The first test runs both over
 * the same statement side by side. The others check when errors are thrown and that compiled
 * statements kept in a cache carry nothing from one reader to the next.
 */
#include "KavHata.h"
#include "KavSql.h"
#include "KavSqlOkuyucu.h"
#include "KavSqlOnbellek.h"
#include "KavSqlite.h"
#include "Static.h"
#include "KavTestRegistry.h"
#include "TestOrtami.h"

#include <QSqlRecord>
#include <QTest>

// The reader gives what a QSqlQuery over the same statement gives: the line reads are
// compared with rows read through KavSql.
class KavSqlOkuyucuTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The rows cover SQLite's storage classes as literals, as bound values and as table columns. 1
    // << 40 is 1099511627776, which would show a binding cut to 32 bits. typeof(?) reports the
    // class a null QString was bound as, so a difference between the two sides becomes visible.
    // The table row needs its order by, since two records match and are compared one by one.
    void kolonlarSorguGibi_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("degerler");
        QTest::newRow("tamsayi, ondalik, metin, bos") << QString("select 7, 2.5, 'çağrı', null") << QVariantList();
        QTest::newRow("bos metin, blob") << QString("select '', x'00ff10'") << QVariantList();
        QTest::newRow("tamsayi ve metin baglanir")
            << QString("select ? as A, ? as B, ? as C, ? as D") << QVariantList { qint64(1) << 40, 3, QString("ş"), true };
        QTest::newRow("ondalik, bos metin, bos deger")
            << QString("select ? as A, ? as B, ? as C, typeof(?) as D") << QVariantList { 0.1, QString(), QVariant(), QString() };
        QTest::newRow("liste JSON metni olarak")
            << QString("select ? as A, ? as B") << QVariantList { QVariantList { 1, "a" }, QVariantMap { { "A", 2 } } };
        QTest::newRow("kolon turu tablodan")
            << QString("select PK_ID, CARI_ID, GENEL_TOPLAM, DETAYLAR_JSON from M_ARASATIS where CARI_ID=? "
                       "order by PK_ID")
            << QVariantList { 5 };
    }
    void kolonlarSorguGibi()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, degerler);
        TestOrtami ortam;
        KavSql::calistir(veritabani(), "insert into M_ARASATIS (CARI_ID, GENEL_TOPLAM, DETAYLAR_JSON) values "
                                       "(5, 12.75, '[]'), (5, null, 'x'), (6, 1, null)");
        QSqlQuery q = KavSql::calistir(veritabani(), sql, degerler);
        KavSqlOkuyucu o(veritabani(), sql, degerler);
        QCOMPARE(o.kolonSayisi(), q.record().count());
        int satir = 0;
        while (q.next()) {
            // Both sides advance together, so each comparison below is between the same row and
            // column.
            QVERIFY(o.sonraki());
            for (int i = 0; i < o.kolonSayisi(); ++i) {
                QCOMPARE(o.kolonAdi(i), q.record().fieldName(i));
                QCOMPARE(o.bos(i), q.isNull(i));
                const QVariant a = o.deger(i), b = q.value(i);
                // Type and null flag are compared first because QVariant equality converts between
                // number types: 1 and 1.0 would pass.
                QCOMPARE(a.metaType(), b.metaType());
                QCOMPARE(a.isNull(), b.isNull());
                QCOMPARE(a, b);
            }
            ++satir;
        }
        QVERIFY(!o.sonraki());
        // A statement without rows would skip the loop and prove nothing.
        QVERIFY(satir > 0);
    }

    void hataFirlatir()
    {
        TestOrtami ortam;
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, KavSqlOkuyucu(veritabani(), "select * from YOK_BOYLE"));
        KavSql::calistir(veritabani(), "create table T (A text)");
        // The text is not valid JSON, but SQLite finds that out only when json() is run on the
        // row. The constructor below must therefore succeed.
        KavSql::calistir(veritabani(), "insert into T (A) values ('x{')");
        // a failure while stepping, not at the prepare
        KavSqlOkuyucu o(veritabani(), "select json(A) from T");
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, o.sonraki());
    }

    // A reader's statement is compiled once and kept for the next reader of the same text:
    // nothing of one reader may reach the next.
    void deyimiSonrakineTemizKalir()
    {
        TestOrtami ortam;
        QSqlDatabase &db = veritabani();
        KavSql::calistir(db, "create table T (A text)");
        KavSql::calistir(db, "insert into T (A) values ('x'), ('y'), ('[1]')");
        // The reader lives only inside this call, so its statement is free again before the next
        // call asks for the same text.
        const auto oku = [&db](const QString &sql, const QVariantList &degerler = {}) {
            KavSqlOkuyucu o(db, sql, degerler);
            QStringList l;
            while (o.sonraki())
                l << o.deger(0).toString();
            return l;
        };
        // The second placeholder is a probe: any value left in it from an earlier reader would
        // make every row match.
        const QString sql = "select A from T where A=? or ? is not null order by A";
        QCOMPARE(oku(sql, { "x", QVariant() }), QStringList { "x" });
        const int bostaki = KavSql::onbellektekiSayisi(db);
        // the earlier values are gone: unbound is NULL
        QCOMPARE(oku(sql), QStringList());
        // The same count as before means the last reader took the kept statement and gave it back,
        // instead of adding another.
        QCOMPARE(KavSql::onbellektekiSayisi(db), bostaki);
        QCOMPARE(oku(sql, { "y" }), QStringList { "y" });

        // a reader opened inside another of the same text reads on its own
        {
            // The outer reader is still on its first row when the same text is read in full.
            // Sharing one statement would move it, but it must go on to "x", the row after "[1]".
            KavSqlOkuyucu dis(db, "select A from T order by A");
            QVERIFY(dis.sonraki());
            QCOMPARE(oku("select A from T order by A"), (QStringList { "[1]", "x", "y" }));
            QVERIFY(dis.sonraki());
            QCOMPARE(dis.deger(0).toString(), QString("x"));
        }

        // a column added since is read
        QCOMPARE(KavSqlOkuyucu(db, "select * from T").kolonSayisi(), 1);
        KavSql::calistir(db, "alter table T add column B integer");
        {
            KavSqlOkuyucu o(db, "select * from T");
            QCOMPARE(o.kolonSayisi(), 2);
            QCOMPARE(o.kolonAdi(1), QString("B"));
        }

        // a reader that failed while stepping leaves its statement fit for the next
        KavSql::calistir(db, "insert into T (A) values ('x{')");
        {
            // The pattern picks only the broken text, so the first step fails. The same SQL with
            // "[%" must then work, free of both the error and the old pattern.
            KavSqlOkuyucu o(db, "select json(A) from T where A like ?", { "%{%" });
            QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, o.sonraki());
        }
        QCOMPARE(oku("select json(A) from T where A like ?", { "[%" }), QStringList { "[1]" });
    }
};

KAV_TEST(KavSqlOkuyucuTest)
#include "tst_KavSqlOkuyucuTest.moc"
