/*
 * Runs the database's first opening, its schema and its reset against files in a test environment
 * that each slot builds for itself. TestOrtami comes first, given false where the slot must
 * prepare the disk or watch the very first opening. Short-lived KavSqlite objects then open or
 * reset the database, and the connection behind veritabani() is the state they share. Results are
 * read back through SQLite's catalog or a BaseRepository.
 */
#include "BaseRepository.h"
#include "DosyaKonumlari.h"
#include "KavHata.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "KavTablolar.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTest>

namespace {
// Queries the catalog anew on each call, so a check made after a drop or a create sees the schema
// as it stands then.
QStringList tablolar()
{
    QSqlQuery q = KavSql::calistir(veritabani(), "select name from sqlite_master where type='table' order by name");
    QStringList l;
    while (q.next())
        l << q.value(0).toString();
    return l;
}
} // namespace

class KavSqliteTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ilkAcilistaKlasorVeTablolarOlusur()
    {
        TestOrtami ortam(false);
        QVERIFY(!QFileInfo::exists(DosyaKonumlari::aktif().veritabaniKlasoru()));
        KavSqlite().createAndOpenDatabase();
        QVERIFY(QFileInfo(ortam.veritabaniYolu()).isFile());
        QCOMPARE(QFileInfo(ortam.veritabaniYolu()).fileName(), QString("V806_V5.db"));
        for (const TabloTanimi &t : kavTablolari())
            QVERIFY2(tablolar().contains(t.ad), qPrintable(t.ad));
    }

    void herTabloOrtakKolonlarlaBiter()
    {
        TestOrtami ortam;
        const QStringList ortak{"IS_SYNC", "CREATED_DATE", "LAST_MODIFIED_DATE", "CREATED_USER",
                                "MODIFIED_USER", "SPEC_FIELD1", "SPEC_FIELD2", "SPEC_FIELD3"};
        for (const TabloTanimi &t : kavTablolari()) {
            const QStringList kol = BaseRepository(t.ad).getTableColumns();
            // The last eight columns must be the shared ones in this order, so a table's own
            // columns have to be declared before them.
            QCOMPARE(kol.mid(kol.size() - 8), ortak);
        }
        QCOMPARE(BaseRepository("M_ARASATIS").getTableColumns().mid(0, 4),
                 (QStringList{"PK_ID", "GENEL_TOPLAM", "CARI_ID", "DETAYLAR_JSON"}));
    }

    // Opening also creates absent tables, so doing it again must leave existing tables and their
    // rows alone.
    void ikinciAcilistaSatirlarKalir()
    {
        TestOrtami ortam;
        BaseRepository("M_ARASATIS").insertOrUpdate({{"CARI_ID", 5}});
        KavSqlite().createAndOpenDatabase(); // same path: the open connection is reused
        KavSqlite().createAndOpenDatabase();
        QCOMPARE(BaseRepository("M_ARASATIS").getAll().size(), 1);
    }

    void sifirlamaListedekileriDusurur()
    {
        TestOrtami ortam;
        BaseRepository r("M_ARASATIS");
        r.insertOrUpdate({{"CARI_ID", 5}});
        // A legacy table the client no longer creates, and a kept table with a row.
        KavSql::calistir(veritabani(), "create table M_SERILOT (PK_ID INTEGER PRIMARY KEY ASC)");
        KavSql::calistir(veritabani(), "create table if not exists M_SERVICE_INFO (PK_ID INTEGER PRIMARY KEY ASC, Adres text)");
        KavSql::calistir(veritabani(), "insert into M_SERVICE_INFO (Adres) values ('http://x')");

        KavSqlite().sifirlanacakTablolariSil();
        QVERIFY(!tablolar().contains("M_ARASATIS"));
        QVERIFY(!tablolar().contains("M_SERILOT"));
        QVERIFY(tablolar().contains("M_SERVICE_INFO"));

        KavSqlite().createAndOpenDatabase();
        QVERIFY(tablolar().contains("M_ARASATIS"));
        // The repository object outlives the drop and the recreation of its table; the empty
        // result shows that the row went with the old table.
        QVERIFY(r.getAll().isEmpty());
        QVERIFY(!tablolar().contains("M_SERILOT"));
        QCOMPARE(BaseRepository("M_SERVICE_INFO").getAll().size(), 1);
    }

    void sifirlamaListesi()
    {
        const QStringList &l = KavSqlite::sifirlanacakTablolar();
        // The size and both ends are pinned, so adding or removing a reset table means changing
        // this test as well.
        QCOMPARE(l.size(), 44);
        QCOMPARE(l.first(), QString("M_BANK_ACC"));
        QCOMPARE(l.last(), QString("M_BEKLEYEN_TASLAK"));
        // the drafts go with the pending lines they number
        QVERIFY(l.contains("M_ORDER_LINE"));
        for (const char *kalan : {"M_SERVICE_INFO", "M_IMAGE", "M_PRINT_DESIGN", "M_SETTINGS_SISTEM", "M_SETTINGS",
                                  "M_REMEMBER_ACC", "M_CLCARD_ROUTE", "M_DOC_NUMBER"})
            QVERIFY2(!l.contains(kalan), kalan);
    }

    void acilamayanDosyaHataVerir()
    {
        TestOrtami ortam(false);
        // The database folder's place is taken by a plain file.
        const QString klasor = DosyaKonumlari::aktif().veritabaniKlasoru();
        // Dropping the path's last character, its separator, leaves a name that a plain file can
        // take, so the folder can't be created there.
        QFile f(klasor.chopped(1));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, KavSqlite().createAndOpenDatabase());
    }

    void veritabaniOlmayanDosyaHataVerir()
    {
        TestOrtami ortam(false);
        // With no database opened yet the folder is absent, and the file below could not be
        // created without it.
        QDir().mkpath(DosyaKonumlari::aktif().veritabaniKlasoru());
        QFile f(KavSqlite::veritabaniYolu());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file must hold bytes that are no SQLite header: SQLite takes an empty file as a new
        // database. It also reads the header only when first needed, so the failure may come from
        // the first statement and not from the open itself, and must still arrive as
        // VeritabaniHatasi.
        f.write(QByteArray(4096, 'x'));
        f.close();
        QVERIFY_THROWS_EXCEPTION(VeritabaniHatasi, KavSqlite().createAndOpenDatabase());
    }
};

KAV_TEST(KavSqliteTest)
#include "tst_KavSqliteTest.moc"
