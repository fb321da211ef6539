/*
 * Checks the SQLite schema and its record classes against text fixtures. Each test opens a
 * TestOrtami database, reads sqlite_master or the rows, and compares the result with the expected
 * lists. The column test joins three sources by table name: the fixture, the stored create text
 * and the keys a default record writes. The last two tests cover what a second opening and a reset
 * do to existing rows. A new table has to be entered in the ordered name list, the data rows, the
 * fixtures and the final count.
 */
#include "KavSql.h"
#include "KavSqlite.h"
#include "KavTestRegistry.h"
#include "M_ARA_SATIS.h"
#include "M_BANK_ACC.h"
#include "M_CLCARD.h"
#include "M_CLIENT_GEOPOS.h"
#include "M_COLLECTION_PAYMENT.h"
#include "M_CURRENCY_TYPE.h"
#include "M_DOC_NUMBER.h"
#include "M_FIRMA.h"
#include "M_IMAGE.h"
#include "M_ITEMS.h"
#include "M_ITEM_PRICE_LIST.h"
#include "M_ITEM_UNIT.h"
#include "M_KATEGORI.h"
#include "M_LOG.h"
#include "M_ORDER_FICHE.h"
#include "M_ORDER_LINE.h"
#include "M_PAGE.h"
#include "M_PRINT_DESIGN.h"
#include "M_REMEMBER_ACC.h"
#include "M_REST_LOG.h"
#include "M_SERVICE_INFO.h"
#include "M_SETTINGS.h"
#include "M_SETTINGS_SISTEM.h"
#include "M_SHIPINFO.h"
#include "M_SOZLESME_DETAY.h"
#include "M_BEKLEYEN_TASLAK.h"
#include "M_TUP_KIMLIK_KARTI.h"
#include "M_UNITSETL.h"
#include "M_USER.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <functional>
#include "TestYollari.h"

namespace {
// The expected columns (name:declared type) and record keys of each table, one file per
// table, written from the table descriptions rather than from the record classes.
struct Beklenen
{
    // Entries look like NAME:type, in the order the table declares them.
    QStringList kolonlar;
    QStringList anahtarlar;
    // Set when the fixture has an anahtarlar line, which means the table is expected to have a
    // record class.
    bool kayitVar = false;
};

// Reads one fixture file. If it cannot be opened, the result has no columns, and the caller turns
// that into a failure naming the table.
Beklenen beklenenOku(const QString &tablo)
{
    QFile f(TestYollari::fikstur(QStringLiteral("/tablolar/")) + tablo + QStringLiteral(".txt"));
    Beklenen b;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return b;
    while (!f.atEnd()) {
        const QString satir = QString::fromUtf8(f.readLine()).trimmed();
        // Only the first colon separates the line's name from its values, because column entries
        // contain colons themselves. In "kolonlar: PK_ID:INTEGER" the split is at index 8. A line
        // without a colon gives -1, so the whole line becomes the name and a blank line is passed
        // over.
        const int i = satir.indexOf(QLatin1Char(':'));
        const QString ad = satir.left(i);
        // Values are separated by spaces, so a declared type in a fixture must be a single word.
        const QStringList degerler = satir.mid(i + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (ad == QLatin1String("kolonlar"))
            b.kolonlar = degerler;
        else if (ad == QLatin1String("anahtarlar")) {
            b.anahtarlar = degerler;
            b.kayitVar = true;
        }
    }
    return b;
}

// Added after each table's own columns. Order and letter case both count, since the definitions
// are compared as text, position by position.
const QStringList ortakKolonlar { QStringLiteral("IS_SYNC:smallint"), QStringLiteral("CREATED_DATE:datetime"),
    QStringLiteral("LAST_MODIFIED_DATE:datetime"), QStringLiteral("CREATED_USER:integer"),
    QStringLiteral("MODIFIED_USER:integer"), QStringLiteral("SPEC_FIELD1:text"), QStringLiteral("SPEC_FIELD2:text"),
    QStringLiteral("SPEC_FIELD3:text") };

// Maps a table name to a function that builds a default record and returns its JSON map. The key
// must be the table's name and not the class name: table M_ARASATIS is served by class
// M_ARA_SATIS. Tables without a record class, such as M_BANK, have no entry.
const QHash<QString, std::function<QVariantMap()>> &kayitlar()
{
    // The map is built once on the first call, while the records are made anew each time a stored
    // function runs.
    static const QHash<QString, std::function<QVariantMap()>> h {
        { QStringLiteral("M_USER"), [] { return M_USER().toJson(); } },
        { QStringLiteral("M_SERVICE_INFO"), [] { return M_SERVICE_INFO().toJson(); } },
        { QStringLiteral("M_ITEMS"), [] { return M_ITEMS().toJson(); } },
        { QStringLiteral("M_ITEM_PRICE_LIST"), [] { return M_ITEM_PRICE_LIST().toJson(); } },
        { QStringLiteral("M_ITEM_UNIT"), [] { return M_ITEM_UNIT().toJson(); } },
        { QStringLiteral("M_CLCARD"), [] { return M_CLCARD().toJson(); } },
        { QStringLiteral("M_ORDER_FICHE"), [] { return M_ORDER_FICHE().toJson(); } },
        { QStringLiteral("M_ORDER_LINE"), [] { return M_ORDER_LINE().toJson(); } },
        { QStringLiteral("M_IMAGE"), [] { return M_IMAGE().toJson(); } },
        { QStringLiteral("M_UNITSETL"), [] { return M_UNITSETL().toJson(); } },
        { QStringLiteral("M_PRINT_DESIGN"), [] { return M_PRINT_DESIGN().toJson(); } },
        { QStringLiteral("M_SETTINGS_SISTEM"), [] { return M_SETTINGS_SISTEM().toJson(); } },
        { QStringLiteral("M_SETTINGS"), [] { return M_SETTINGS().toJson(); } },
        { QStringLiteral("M_COLLECTION_PAYMENT"), [] { return M_COLLECTION_PAYMENT().toJson(); } },
        { QStringLiteral("M_CURRENCY_TYPE"), [] { return M_CURRENCY_TYPE().toJson(); } },
        { QStringLiteral("M_BANK_ACC"), [] { return M_BANK_ACC().toJson(); } },
        { QStringLiteral("M_FIRMA"), [] { return M_FIRMA().toJson(); } },
        { QStringLiteral("M_PAGE"), [] { return M_PAGE().toJson(); } },
        { QStringLiteral("M_REMEMBER_ACC"), [] { return M_REMEMBER_ACC().toJson(); } },
        { QStringLiteral("M_ARASATIS"), [] { return M_ARA_SATIS().toJson(); } },
        { QStringLiteral("M_SHIPINFO"), [] { return M_SHIPINFO().toJson(); } },
        { QStringLiteral("M_DOC_NUMBER"), [] { return M_DOC_NUMBER().toJson(); } },
        { QStringLiteral("M_CLIENT_GEOPOS"), [] { return M_CLIENT_GEOPOS().toJson(); } },
        { QStringLiteral("M_TUP_KIMLIK_KARTI"), [] { return M_TUP_KIMLIK_KARTI().toJson(); } },
        { QStringLiteral("M_LOG"), [] { return M_LOG().toJson(); } },
        { QStringLiteral("M_REST_LOG"), [] { return M_REST_LOG().toJson(); } },
        { QStringLiteral("M_KATEGORI"), [] { return M_KATEGORI().toJson(); } },
        { QStringLiteral("M_SOZLESME_DETAY"), [] { return M_SOZLESME_DETAY().toJson(); } },
        { QStringLiteral("M_BEKLEYEN_TASLAK"), [] { return M_BEKLEYEN_TASLAK().toJson(); } },
    };
    return h;
}
} // namespace

class KavTablolarTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Fixes both the set of tables and the order in which they are created.
    void tablolarSirayla()
    {
        TestOrtami ortam;
        // In a new database the rowid of sqlite_master follows creation order. An AUTOINCREMENT
        // column would add SQLite's own sqlite_sequence table to this result and break the
        // comparison.
        QSqlQuery q = KavSql::calistir(
            veritabani(), QStringLiteral("select name from sqlite_master where type='table' order by rowid"));
        QStringList adlar;
        while (q.next())
            adlar << q.value(0).toString();
        const QStringList beklenen { QStringLiteral("M_USER"), QStringLiteral("M_SERVICE_INFO"),
            QStringLiteral("M_ITEMS"), QStringLiteral("M_ITEM_PRICE_LIST"), QStringLiteral("M_ITEM_UNIT"),
            QStringLiteral("M_CLCARD"), QStringLiteral("M_ORDER_FICHE"), QStringLiteral("M_ORDER_LINE"),
            QStringLiteral("M_IMAGE"), QStringLiteral("M_UNITSETL"), QStringLiteral("M_PRINT_DESIGN"),
            QStringLiteral("M_SETTINGS_SISTEM"), QStringLiteral("M_SETTINGS"), QStringLiteral("M_COLLECTION_PAYMENT"),
            QStringLiteral("M_CURRENCY_TYPE"), QStringLiteral("M_BANK"), QStringLiteral("M_BANK_ACC"),
            QStringLiteral("M_FIRMA"), QStringLiteral("M_WAREHOUSE"), QStringLiteral("M_PAGE"),
            QStringLiteral("M_SLSMAN"), QStringLiteral("M_SABIT"), QStringLiteral("M_VW_ITEMS_HS_TEMP"),
            QStringLiteral("M_REMEMBER_ACC"), QStringLiteral("M_ARASATIS"), QStringLiteral("M_DYN_PAGE"),
            QStringLiteral("M_CLCARD_ROUTE"), QStringLiteral("M_CLCARD_ROUTE_COMPLETE"), QStringLiteral("M_SHIPINFO"),
            QStringLiteral("M_DOC_NUMBER"), QStringLiteral("M_BILDIRIM"), QStringLiteral("M_CLIENT_GEOPOS"),
            QStringLiteral("M_TUP_KIMLIK_KARTI"), QStringLiteral("M_TUP_GAZ_KULLANIM"),
            QStringLiteral("M_SBT_TUP_HAREKET"), QStringLiteral("M_LOG"), QStringLiteral("M_REST_LOG"),
            QStringLiteral("M_KATEGORI"), QStringLiteral("M_SOZLESME_DETAY"), QStringLiteral("M_BEKLEYEN_TASLAK") };
        QCOMPARE(adlar, beklenen);
    }

    // One row per table, so a failure names the table it belongs to. A new table gets its columns
    // checked only once it has a row here.
    void tablo_data()
    {
        QTest::addColumn<QString>("tablo");
        QTest::newRow("M_USER") << QStringLiteral("M_USER");
        QTest::newRow("M_SERVICE_INFO") << QStringLiteral("M_SERVICE_INFO");
        QTest::newRow("M_ITEMS") << QStringLiteral("M_ITEMS");
        QTest::newRow("M_ITEM_PRICE_LIST") << QStringLiteral("M_ITEM_PRICE_LIST");
        QTest::newRow("M_ITEM_UNIT") << QStringLiteral("M_ITEM_UNIT");
        QTest::newRow("M_CLCARD") << QStringLiteral("M_CLCARD");
        QTest::newRow("M_ORDER_FICHE") << QStringLiteral("M_ORDER_FICHE");
        QTest::newRow("M_ORDER_LINE") << QStringLiteral("M_ORDER_LINE");
        QTest::newRow("M_IMAGE") << QStringLiteral("M_IMAGE");
        QTest::newRow("M_UNITSETL") << QStringLiteral("M_UNITSETL");
        QTest::newRow("M_PRINT_DESIGN") << QStringLiteral("M_PRINT_DESIGN");
        QTest::newRow("M_SETTINGS_SISTEM") << QStringLiteral("M_SETTINGS_SISTEM");
        QTest::newRow("M_SETTINGS") << QStringLiteral("M_SETTINGS");
        QTest::newRow("M_COLLECTION_PAYMENT") << QStringLiteral("M_COLLECTION_PAYMENT");
        QTest::newRow("M_CURRENCY_TYPE") << QStringLiteral("M_CURRENCY_TYPE");
        QTest::newRow("M_BANK") << QStringLiteral("M_BANK");
        QTest::newRow("M_BANK_ACC") << QStringLiteral("M_BANK_ACC");
        QTest::newRow("M_FIRMA") << QStringLiteral("M_FIRMA");
        QTest::newRow("M_WAREHOUSE") << QStringLiteral("M_WAREHOUSE");
        QTest::newRow("M_PAGE") << QStringLiteral("M_PAGE");
        QTest::newRow("M_SLSMAN") << QStringLiteral("M_SLSMAN");
        QTest::newRow("M_SABIT") << QStringLiteral("M_SABIT");
        QTest::newRow("M_VW_ITEMS_HS_TEMP") << QStringLiteral("M_VW_ITEMS_HS_TEMP");
        QTest::newRow("M_REMEMBER_ACC") << QStringLiteral("M_REMEMBER_ACC");
        QTest::newRow("M_ARASATIS") << QStringLiteral("M_ARASATIS");
        QTest::newRow("M_DYN_PAGE") << QStringLiteral("M_DYN_PAGE");
        QTest::newRow("M_CLCARD_ROUTE") << QStringLiteral("M_CLCARD_ROUTE");
        QTest::newRow("M_CLCARD_ROUTE_COMPLETE") << QStringLiteral("M_CLCARD_ROUTE_COMPLETE");
        QTest::newRow("M_SHIPINFO") << QStringLiteral("M_SHIPINFO");
        QTest::newRow("M_DOC_NUMBER") << QStringLiteral("M_DOC_NUMBER");
        QTest::newRow("M_BILDIRIM") << QStringLiteral("M_BILDIRIM");
        QTest::newRow("M_CLIENT_GEOPOS") << QStringLiteral("M_CLIENT_GEOPOS");
        QTest::newRow("M_TUP_KIMLIK_KARTI") << QStringLiteral("M_TUP_KIMLIK_KARTI");
        QTest::newRow("M_TUP_GAZ_KULLANIM") << QStringLiteral("M_TUP_GAZ_KULLANIM");
        QTest::newRow("M_SBT_TUP_HAREKET") << QStringLiteral("M_SBT_TUP_HAREKET");
        QTest::newRow("M_LOG") << QStringLiteral("M_LOG");
        QTest::newRow("M_REST_LOG") << QStringLiteral("M_REST_LOG");
        QTest::newRow("M_KATEGORI") << QStringLiteral("M_KATEGORI");
        QTest::newRow("M_SOZLESME_DETAY") << QStringLiteral("M_SOZLESME_DETAY");
        QTest::newRow("M_BEKLEYEN_TASLAK") << QStringLiteral("M_BEKLEYEN_TASLAK");
    }

    // A fresh database has the table's own columns with their type words, then the eight
    // common columns; a record made by its constructor writes exactly the record's keys.
    void tablo()
    {
        QFETCH(QString, tablo);
        const Beklenen b = beklenenOku(tablo);
        // Catches a missing file as well as a file without a kolonlar line, before either could
        // appear as a confusing column mismatch.
        QVERIFY2(!b.kolonlar.isEmpty(), qPrintable(tablo + QStringLiteral(": no fixture")));

        TestOrtami ortam;
        // The stored create text keeps the type words as written; they decide the affinity.
        QSqlQuery q = KavSql::calistir(
            veritabani(), QStringLiteral("select sql from sqlite_master where type='table' and name=?"), { tablo });
        QVERIFY(q.next());
        const QString sql = q.value(0).toString();
        // Takes the text between the first opening and the last closing bracket: "CREATE TABLE T
        // (A integer, B text)" leaves "A integer, B text".
        const qsizetype ac = sql.indexOf(QLatin1Char('(')), kapa = sql.lastIndexOf(QLatin1Char(')'));
        QStringList kolonlar;
        // Splitting at each comma relies on definitions that contain none; a type such as
        // decimal(10,2) or a constraint over two columns would be cut apart.
        for (const QString &p : sql.mid(ac + 1, kapa - ac - 1).split(QLatin1Char(',')))
            kolonlar << p.trimmed();
        // A table with PK_ID_TEMP has its primary key there, and its PK_ID, if present, is then
        // expected as a plain column.
        const bool geciciAnahtar = b.kolonlar.contains(QStringLiteral("PK_ID_TEMP:INTEGER"));
        QStringList beklenen;
        for (const QString &k : b.kolonlar + ortakKolonlar) {
            // Works on a copy because replace() changes the string in place. The key test below
            // still uses k with its colon, so "PK_ID:INTEGER" becomes "PK_ID INTEGER PRIMARY KEY
            // ASC".
            QString t = QString(k).replace(QLatin1Char(':'), QLatin1Char(' '));
            if (k == (geciciAnahtar ? QLatin1String("PK_ID_TEMP:INTEGER") : QLatin1String("PK_ID:INTEGER")))
                t += QStringLiteral(" PRIMARY KEY ASC");
            beklenen << t;
        }
        QCOMPARE(kolonlar, beklenen);

        // Fails in both directions: a fixture that lists keys for a table without a record class,
        // and a record class whose fixture lists none. It also ensures that the function called
        // below exists, as calling an empty std::function throws.
        QCOMPARE(kayitlar().contains(tablo), b.kayitVar);
        if (!b.kayitVar)
            return;
        const QVariantMap json = kayitlar().value(tablo)();
        QStringList anahtarlar = json.keys();
        // Both lists are sorted because key order carries no meaning here, unlike column order.
        // The sizes are compared first, so a missing or doubled key shows as a plain count
        // difference.
        QStringList beklenenAnahtarlar = b.anahtarlar;
        anahtarlar.sort();
        beklenenAnahtarlar.sort();
        QCOMPARE(anahtarlar.size(), b.anahtarlar.size());
        QCOMPARE(anahtarlar, beklenenAnahtarlar);
    }

    void ikinciAcilisSatirlariKorur()
    {
        TestOrtami ortam;
        KavSql::calistir(
            veritabani(), QStringLiteral("insert into M_DOC_NUMBER (DOC_SERI) values (?)"), { QStringLiteral("AB") });
        // Opens the database a second time over existing tables; the row inserted above must still
        // be there, so creation may not replace a table that already exists.
        KavSqlite().createAndOpenDatabase();
        QSqlQuery q = KavSql::calistir(veritabani(), QStringLiteral("select DOC_SERI from M_DOC_NUMBER"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("AB"));
    }

    // A reset drops and recreates every table but the eight kept ones, which keep their rows.
    void sifirlamaKorunanlariTutar()
    {
        TestOrtami ortam;
        // The names are collected before the reset, so the later check covers the tables that
        // existed then, including any the reset failed to recreate.
        QStringList tablolar;
        QSqlQuery q = KavSql::calistir(veritabani(), QStringLiteral("select name from sqlite_master where type='table'"));
        while (q.next())
            tablolar << q.value(0).toString();
        // SPEC_FIELD1 is one of the common columns, so the same insert fits every table and gives
        // each exactly one row. The name is joined into the text because SQL parameters cannot
        // stand for table names.
        for (const QString &t : tablolar)
            KavSql::calistir(veritabani(), QStringLiteral("insert into ") + t + QStringLiteral(" (SPEC_FIELD1) values ('x')"));

        // Drops the tables first; the call after it creates them again, and without that the count
        // queries below would meet tables that no longer exist.
        KavSqlite().sifirlanacakTablolariSil();
        KavSqlite().createAndOpenDatabase();

        // A table added to or taken from the kept group must be changed here as well.
        const QSet<QString> korunan{"M_SERVICE_INFO", "M_IMAGE",        "M_PRINT_DESIGN", "M_SETTINGS_SISTEM",
                                    "M_SETTINGS",     "M_REMEMBER_ACC", "M_CLCARD_ROUTE", "M_DOC_NUMBER"};
        for (const QString &t : tablolar) {
            QSqlQuery say = KavSql::calistir(veritabani(), QStringLiteral("select count(*) from ") + t);
            QVERIFY(say.next());
            // One row means the table was kept, and zero means it was dropped and came back empty.
            QCOMPARE(say.value(0).toInt(), korunan.contains(t) ? 1 : 0);
        }
        // Guards the loops above, which would pass without checking anything if the name query had
        // returned no tables.
        QCOMPARE(tablolar.size(), 40);
    }
};

KAV_TEST(KavTablolarTest)
#include "tst_KavTablolarTest.moc"
