/*
 * Describes the item table of the retail search and builds a full-text index beside it.
 * aramaIndeksiHazirla first asks aramaIndeksiHazir whether the three triggers exist; if not, it
 * drops what is left, creates the index, fills it from the table and adds the triggers last. From
 * then on SQLite keeps the two in step on insert, update and delete. The trigger names are shared
 * by the check, the drop and the creation.
 */
#include "M_ITEMS_HS.h"

#include "KavSql.h"
#include "TrKatlama.h"

#include <QSqlQuery>
#include <QStringList>

const KayitTanimi &M_ITEMS_HS::tanim()
{
    // The table name differs from the class name, and the SQL below spells it out again.
    // PK_ID_TEMP is the table's INTEGER PRIMARY KEY and thus its rowid, which the index reuses as
    // its own; PK_ID is an ordinary column that may repeat.
    static const KayitTanimi t(QStringLiteral("M_VW_ITEMS_HS_TEMP"),
        {
            AlanTanimi("PK_ID_TEMP", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("PK_ID", "INTEGER"),
            AlanTanimi("LOGICALREF", "INTEGER"),
            AlanTanimi("CODE", "TEXT"),
            AlanTanimi("SPECODE", "TEXT"),
            AlanTanimi("SPECODE2", "TEXT"),
            AlanTanimi("SPECODE3", "TEXT"),
            AlanTanimi("SPECODE4", "TEXT"),
            AlanTanimi("SPECODE5", "TEXT"),
            AlanTanimi("NAME", "TEXT"),
            AlanTanimi("KALAN", "DOUBLE"),
            AlanTanimi("CIKIS", "DOUBLE"),
            AlanTanimi("UNITSETREF", "INTEGER"),
            AlanTanimi("VAT", "DOUBLE"),
            AlanTanimi("STGRPCODE", "TEXT"),
            AlanTanimi("TRACKTYPE", "smallint"),
            AlanTanimi("B2CCODE", "TEXT"),
            AlanTanimi("GIRIS", "DOUBLE"),
            AlanTanimi("CANCONFIGURE", "smallint"),
            AlanTanimi("HIZLI_MIKTAR", "DOUBLE"),
            AlanTanimi("RESIM", "TEXT"),
            AlanTanimi("RESIM_URL", "TEXT"),
            AlanTanimi("PRICE", "DOUBLE"),
            AlanTanimi("PRICE_CURRTYP", "INTEGER"),
            AlanTanimi("INCVAT", "DOUBLE"),
            AlanTanimi("PRICE_TRY", "DOUBLE"),
            AlanTanimi("PRICE_PRIORITY", "INTEGER"),
            AlanTanimi("PAYPLANREF", "INTEGER"),
            AlanTanimi("PRICE_CYPHCODE", "text"),
            AlanTanimi("ITEMUNIT_LOGICALREF", "INTEGER"),
            AlanTanimi("UNITLINEREF", "INTEGER"),
            AlanTanimi("UNIT_BARCODE", "TEXT"),
            AlanTanimi("ITEMUNIT_CONVFACT1", "DOUBLE"),
            AlanTanimi("ITEMUNIT_CONVFACT2", "DOUBLE"),
            AlanTanimi("UNITLINE_CODE", "text"),
            AlanTanimi("UNITLINE_NAME", "TEXT"),
            AlanTanimi("MAINUNIT", "SMALLINT"),
        });
    return t;
}

namespace {

// The order counts: position 0 is the insert trigger, 1 the update and 2 the delete, and they are
// picked by index below. A fourth name would also need another placeholder and value in
// aramaIndeksiHazir.
const QStringList &tetikleyiciler()
{
    static const QStringList l { QStringLiteral("TR_M_VW_ITEMS_HS_TEMP_ARAMA_EKLE"),
        QStringLiteral("TR_M_VW_ITEMS_HS_TEMP_ARAMA_GUNCELLE"), QStringLiteral("TR_M_VW_ITEMS_HS_TEMP_ARAMA_SIL") };
    return l;
}

} // namespace

bool M_ITEMS_HS::aramaIndeksiHazir(const QSqlDatabase &db)
{
    // Dropping a table in SQLite drops its triggers but not a separate index table, so the
    // triggers show whether the index still belongs to the present table. Two of three count as
    // not ready.
    QSqlQuery q = KavSql::calistir(db,
        QStringLiteral("select count(*) from sqlite_master where type='trigger' and name in (?,?,?)"),
        { tetikleyiciler().at(0), tetikleyiciler().at(1), tetikleyiciler().at(2) });
    return q.next() && q.value(0).toInt() == tetikleyiciler().size();
}

void M_ITEMS_HS::aramaIndeksiHazirla(const QSqlDatabase &db)
{
    if (aramaIndeksiHazir(db))
        return;
    const QString tablo = QLatin1String(aramaTablosu);
    // Drop, fill and triggers form one transaction, so the index is not committed half built.
    VeritabaniIslemi islem(db);
    for (const QString &t : tetikleyiciler())
        KavSql::calistir(db, QStringLiteral("DROP TRIGGER IF EXISTS ") + t);
    // The index table can outlive the item table, and creating it again under the same name would
    // fail.
    KavSql::calistir(db, QStringLiteral("DROP TABLE IF EXISTS ") + tablo);
    // The texts are folded by our own functions, as the search compares them; the index
    // compares them as they are.
    KavSql::calistir(db, QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(NAME, CODE, UNIT_BARCODE, "
                                        "tokenize = 'trigram case_sensitive 1')")
                             .arg(tablo));
    // These are names of SQL functions that must be registered on the connection. The triggers
    // call them too, so a connection that inserts into the item table or updates its indexed
    // columns needs them as well.
    const QString katli = QLatin1String(TrKatlama::aramaMetniAdi);
    const QString duz = QLatin1String(TrKatlama::duzAramaMetniAdi);
    // Shared by the insert and update triggers, so both fold the texts as the first fill does. A
    // change to the folding must reach both this text and the fill.
    const QString degerler = QStringLiteral("(NEW.PK_ID_TEMP, %1(NEW.NAME), %2(NEW.CODE), %2(NEW.UNIT_BARCODE))")
                                 .arg(katli, duz);
    // Takes in the rows that were there before the triggers.
    KavSql::calistir(db, QStringLiteral("INSERT INTO %1 (rowid, NAME, CODE, UNIT_BARCODE) SELECT PK_ID_TEMP, "
                                        "%2(NAME), %3(CODE), %3(UNIT_BARCODE) FROM M_VW_ITEMS_HS_TEMP")
                             .arg(tablo, katli, duz));
    // "replace into" of a held row fires no delete trigger: the insert replaces its entry.
    KavSql::calistir(db, QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON M_VW_ITEMS_HS_TEMP BEGIN "
                                        "INSERT OR REPLACE INTO %2 (rowid, NAME, CODE, UNIT_BARCODE) VALUES %3; END")
                             .arg(tetikleyiciler().at(0), tablo, degerler));
    // The old entry goes first because PK_ID_TEMP itself may change: moving a row from 5 to 9
    // would otherwise leave entry 5 behind. Updates that set other columns, such as PRICE, do not
    // touch the index.
    KavSql::calistir(db, QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF PK_ID_TEMP, NAME, CODE, UNIT_BARCODE ON "
                                        "M_VW_ITEMS_HS_TEMP BEGIN DELETE FROM %2 WHERE rowid = OLD.PK_ID_TEMP; "
                                        "INSERT OR REPLACE INTO %2 (rowid, NAME, CODE, UNIT_BARCODE) VALUES %3; END")
                             .arg(tetikleyiciler().at(1), tablo, degerler));
    // Only OLD exists in a delete trigger, and the rowid is enough to find the entry.
    KavSql::calistir(db, QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON M_VW_ITEMS_HS_TEMP BEGIN "
                                        "DELETE FROM %2 WHERE rowid = OLD.PK_ID_TEMP; END")
                             .arg(tetikleyiciler().at(2), tablo));
    islem.commit();
}
