/*
 * Builds and runs the SQL for one table or view, with rows passed as maps from column name to
 * value. What the schema holds comes from a cache per thread that is emptied when the connection
 * or the schema version changes. A condition on an unknown column throws, while a written row
 * merely loses its unknown keys. The bulk calls meet in bulkYaz, which leaves the transaction to
 * its caller: bulkOperation and bulkReplaceAll open one, the IslemIcinde pair relies on the one
 * already held.
 */
#include "BaseRepository.h"

#include "KavHata.h"
#include "KavJson.h"
#include "KavSql.h"
#include "KavSqlOnbellek.h"
#include "KavTarih.h"
#include "Static.h"
#include "VeritabaniBaglantisi.h"

#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>
#include <memory>
#include <utility>
#include <vector>

namespace {
// Throws when the connection is closed, so callers use the result without a test of their own.
QSqlDatabase &db()
{
    QSqlDatabase &d = veritabani();
    if (!d.isValid() || !d.isOpen())
        throw VeritabaniHatasi(QStringLiteral("Veritabanı açık değil"));
    return d;
}

// What the schema says of a table, asked of SQLite once per schema: a line add or a
// printout asks it for every statement, and the columns of a view cost a compile of it.
struct SemaBilgisi
{
    bool tablo = false; // a table, not a view
    QStringList kolonlar;
};

// The first three fields name the state the entries were read in; the entries hold only while all
// three still match. A surum of -1 means that nothing may be kept.
struct SemaOnbellegi
{
    void *baglanti = nullptr;
    quint64 acilis = 0;
    qint64 surum = -1;
    QHash<QString, SemaBilgisi> tablolar;
};

// The schema's version: SQLite raises it with every change of a table or view, made by any
// connection to the file.
qint64 semaSurumu(QSqlDatabase &d, void *&baglanti)
{
    const QVariant h = d.driver()->handle();
    // The driver's handle comes as a QVariant, so its type name is checked before the bytes are
    // read as a pointer. A handle of another type leaves the pointer null, and the caller then
    // works without a cache.
    baglanti = qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<void *const *>(h.constData()) : nullptr;
    if (!baglanti)
        return -1;
    return KavSql::semaSurumu(d);
}

// The reference points into the cache or into a thread's own variable and may be overwritten by
// the next call on the same thread. The two helpers below copy what they need at once.
const SemaBilgisi &sema(const QString &tablo)
{
    // per thread, as each thread has a connection of its own
    thread_local SemaOnbellegi onbellek;
    QSqlDatabase &d = db();
    void *baglanti = nullptr;
    const quint64 acilis = VeritabaniBaglantisi::acilisSayisi();
    const qint64 surum = semaSurumu(d, baglanti);
    // A new connection can be given the address of a closed one, so the pointer is not enough by
    // itself and is compared together with acilis and the version.
    if (surum < 0 || baglanti != onbellek.baglanti || acilis != onbellek.acilis || surum != onbellek.surum) {
        onbellek.tablolar.clear();
        onbellek.baglanti = surum < 0 ? nullptr : baglanti;
        onbellek.acilis = acilis;
        onbellek.surum = surum;
    }
    const auto it = onbellek.tablolar.constFind(tablo);
    if (it != onbellek.tablolar.constEnd())
        return *it;
    // Filled apart from the cache, so a query that throws leaves no half-read entry behind.
    SemaBilgisi b;
    {
        KavSql::KiralikSorgu q = KavSql::onbellekliCalistir(
            d, QStringLiteral("SELECT 1 FROM sqlite_master where type='table' and name=?"), { tablo });
        // False for a view as well as for an unknown name. A view still gets its columns below,
        // which is why it can be read and filtered but is passed over by the writes that ask for a
        // table.
        b.tablo = q->next();
    }
    // The name was checked to be a plain identifier; PRAGMA does not take parameters.
    QSqlQuery q = KavSql::calistir(d, QStringLiteral("PRAGMA table_info('") + tablo + QStringLiteral("')"));
    // Column 1 of the answer is the column's name. An unknown table gives no rows, hence an empty
    // list.
    while (q.next())
        b.kolonlar << q.value(1).toString();
    // without a version to tell a change by, nothing is kept
    if (onbellek.surum < 0) {
        // The reference that is returned needs an object that outlives the call; this one is
        // replaced at the next uncached question.
        static thread_local SemaBilgisi son;
        son = std::move(b);
        return son;
    }
    return *onbellek.tablolar.insert(tablo, std::move(b));
}

QStringList kolonlar(const QString &tablo)
{
    return sema(tablo).kolonlar;
}

bool tabloVar(const QString &tablo)
{
    return sema(tablo).tablo;
}

// A table name cannot be bound as a parameter and goes into the SQL as text, so it has to pass
// here first.
void adDenetle(const QString &ad)
{
    if (!KavSql::adGecerli(ad))
        throw VeritabaniHatasi(QStringLiteral("Geçersiz tablo adı: %1").arg(ad));
}
} // namespace

BaseRepository::BaseRepository(QString tabloAdi) : m_tabloAdi(std::move(tabloAdi))
{
    adDenetle(m_tabloAdi);
    const QVariant la = Static::ayarlarJson().value(QStringLiteral("LIST_AMOUNT"));
    // A missing LIST_AMOUNT, a 0 or a negative number falls back to 100 rows.
    m_listAmount = KavJson::sayiMi(la) && la.toInt() > 0 ? la.toInt() : 100;
}

// For these names both reads drop the LIMIT even when the caller asks for one, so their rows come
// back whole. The name must match exactly, letter case included.
bool BaseRepository::sayfasizTablo(const QString &ad)
{
    static const QSet<QString> l{QStringLiteral("M_ORDER_FICHE"), QStringLiteral("M_ORDER_LINE"),
                                 QStringLiteral("M_ITEM_PRICE_LIST"), QStringLiteral("VW_ORDER_LINE")};
    return l.contains(ad);
}

// Placeholders and values are added in the same loop, so their order agrees: A=1 and B=2 give "A=?
// and B=?" with 1, 2. An unknown column throws instead of being skipped, because a dropped
// condition would widen the read or, in delete_, the delete.
QString BaseRepository::whereMetni(const QVariantMap &kosul, QVariantList &degerler) const
{
    const QStringList kol = kolonlar(m_tabloAdi);
    QStringList parcalar;
    for (auto it = kosul.cbegin(); it != kosul.cend(); ++it) {
        if (!kol.contains(it.key()))
            throw VeritabaniHatasi(QStringLiteral("%1 tablosunda %2 kolonu yok").arg(m_tabloAdi, it.key()));
        parcalar << it.key() + QStringLiteral("=?");
        degerler << it.value();
    }
    return parcalar.join(QStringLiteral(" and "));
}

// A given take replaces the list amount: 20 gives LIMIT 20, none gives m_listAmount. It has no
// effect when takeDahil is false or the table is unpaged. There is no ORDER BY, so which rows a
// LIMIT keeps is not fixed.
QList<QVariantMap> BaseRepository::getAll(const QVariantMap &entity, std::optional<int> take, bool takeDahil) const
{
    QString sql = QStringLiteral("select * from ") + m_tabloAdi;
    QVariantList degerler;
    if (!entity.isEmpty())
        sql += QStringLiteral(" where ") + whereMetni(entity, degerler);
    if (takeDahil && !sayfasizTablo(m_tabloAdi))
        sql += QStringLiteral(" LIMIT ") + QString::number(take.value_or(m_listAmount));
    KavSql::KiralikSorgu q = KavSql::onbellekliCalistir(db(), sql, degerler);
    return KavSql::satirlar(*q);
}

// The condition goes into the SQL as written, with its values in params. Only a LIMIT can follow
// it, so it may end in an "order by", as BekleyenSatirlar::satirlar makes use of.
QList<QVariantMap> BaseRepository::getAllWithSpecificQuery(const QString &kosul, const QVariantList &params,
                                                           bool takeDahil) const
{
    QString sql = QStringLiteral("select * from ") + m_tabloAdi + QStringLiteral(" where ") + kosul;
    if (takeDahil && !sayfasizTablo(m_tabloAdi))
        sql += QStringLiteral(" LIMIT ") + QString::number(m_listAmount);
    KavSql::KiralikSorgu q = KavSql::onbellekliCalistir(db(), sql, params);
    return KavSql::satirlar(*q);
}

std::optional<qint64> BaseRepository::insertOrUpdate(const QVariantMap &satir, bool insert,
                                                     const QString &prmTableName) const
{
    const QString tablo = prmTableName.isEmpty() ? m_tabloAdi : prmTableName;
    adDenetle(tablo);
    // A view stops here too, without an error; nothing is written and no id comes back.
    if (!tabloVar(tablo))
        return std::nullopt;
    const QStringList kol = kolonlar(tablo);
    QStringList adlar, yerler;
    QVariantList degerler;
    for (auto it = satir.cbegin(); it != satir.cend(); ++it) {
        if (it.value().isNull() || !kol.contains(it.key()))
            continue;
        adlar << it.key();
        yerler << QStringLiteral("?");
        degerler << it.value();
    }
    // REPLACE removes a row that clashes on a unique key and writes a new one. Columns left out of
    // satir, null values among them, then take their defaults and do not keep what the old row
    // held.
    const QString sql = QStringLiteral("replace into ") + tablo + QStringLiteral(" (") + adlar.join(QLatin1Char(','))
                        + QStringLiteral(")") + QStringLiteral(" values(") + yerler.join(QLatin1Char(','))
                        + QStringLiteral(") ");
    // With no usable column left the list form would be empty parentheses, which SQLite does not
    // accept, so a row of defaults is written.
    KavSql::KiralikSorgu q = KavSql::onbellekliCalistir(
        db(), adlar.isEmpty() ? QString(QStringLiteral("insert into ") + tablo + QStringLiteral(" default values")) : sql,
        degerler);
    // The statement has run either way; insert decides only whether the row id is answered.
    if (!insert)
        return std::nullopt;
    return q->lastInsertId().toLongLong();
}

void BaseRepository::deleteAll() const
{
    KavSql::onbellekliCalistir(db(), QStringLiteral("delete from ") + m_tabloAdi);
}

std::optional<QList<QVariantMap>> BaseRepository::execRawQuery(const QString &sql, const QVariantList &params) const
{
    if (sql.isEmpty())
        return std::nullopt;
    KavSql::KiralikSorgu q = KavSql::onbellekliCalistir(db(), sql, params);
    return KavSql::satirlar(*q);
}

std::optional<QList<QVariantMap>> BaseRepository::execRawQuerySelect(const QString &sql,
                                                                     const QVariantList &params) const
{
    return execRawQuery(sql, params);
}

QList<QVariantMap> BaseRepository::delete_(const QVariantMap &kosul) const
{
    // Log row and delete share one transaction, so a delete that fails leaves no log of a line
    // that is still there.
    VeritabaniIslemi islem(db());
    const QVariant pk = kosul.value(QStringLiteral("PK_ID"));
    if (m_tabloAdi == QLatin1String("M_ORDER_LINE") && !pk.isNull()) {
        // The line has to be read before it is deleted, as the log takes its order, customer,
        // item, amount and price from it.
        const auto satirlar = getAll({{QStringLiteral("PK_ID"), pk}});
        if (!satirlar.isEmpty()) {
            const QVariantMap &s = satirlar.first();
            const QString simdi = KavTarih::simdi().yaz();
            const QVariantMap log{
                {QStringLiteral("KULLANICI_ID"), m_localStorage.kullaniciId()},
                {QStringLiteral("SIPARIS_ID"), s.value(QStringLiteral("ORDFICHEREF"))},
                {QStringLiteral("CARI_ID"), s.value(QStringLiteral("CLIENTREF"))},
                {QStringLiteral("URUN_ID"), s.value(QStringLiteral("STOCKREF"))},
                {QStringLiteral("BIRIM_DETAY_ID"), s.value(QStringLiteral("UOMREF"))},
                {QStringLiteral("MIKTAR"), s.value(QStringLiteral("AMOUNT"))},
                {QStringLiteral("FIYAT"), s.value(QStringLiteral("PRICE"))},
                {QStringLiteral("ISLEM_TARIHI"), simdi},
                {QStringLiteral("IS_SYNC"), 0},
                {QStringLiteral("LOG_TURU"), 0},
                {QStringLiteral("CREATED_DATE"), simdi},
                {QStringLiteral("LAST_MODIFIED_DATE"), simdi},
            };
            // When M_LOG does not exist this returns quietly and the delete goes on.
            insertOrUpdate(log, false, QStringLiteral("M_LOG"));
        }
    }
    QVariantList degerler;
    QString sql = QStringLiteral("delete from ") + m_tabloAdi;
    // An empty map sets no condition: the whole table is emptied.
    if (!kosul.isEmpty())
        sql += QStringLiteral(" where ") + whereMetni(kosul, degerler);
    KavSql::KiralikSorgu q = KavSql::onbellekliCalistir(db(), sql, degerler);
    QList<QVariantMap> sonuc = KavSql::satirlar(*q);
    islem.commit();
    return sonuc;
}

// Does nothing, without an error, when the name is a view or unknown; bulkUpdate and
// bulkReplaceAll do the same.
void BaseRepository::bulkInsert(const QList<QVariantMap> &satirlar) const
{
    if (!getTableCheck())
        return;
    bulkOperation(satirlar, 1);
}

void BaseRepository::bulkUpdate(const QList<QVariantMap> &satirlar, const QString &anahtarKolon) const
{
    if (!getTableCheck())
        return;
    bulkOperation(satirlar, 2, anahtarKolon);
}

void BaseRepository::bulkOperation(const QList<QVariantMap> &satirlar, int kind, const QString &where) const
{
    // Another kind writes nothing. Whether the table exists is not asked here but by the callers
    // in this class.
    if (kind != 1 && kind != 2)
        return;
    QSqlDatabase &d = db();
    VeritabaniIslemi islem(d);
    bulkYaz({&islem, m_tabloAdi, getTableColumns(), satirlar, where, kind});
    islem.commit();
}

// A failing row throws out of bulkYaz with the earlier rows still written, so the caller must let
// its own transaction be undone and not commit after catching the error.
void BaseRepository::bulkInsertIslemIcinde(const QList<QVariantMap> &satirlar) const
{
    if (!getTableCheck())
        return;
    // a savepoint per call would copy every page it touches to a sub-journal
    bulkYaz({ nullptr, m_tabloAdi, getTableColumns(), satirlar, QString(), 1 });
}

void BaseRepository::bulkUpdateIslemIcinde(const QList<QVariantMap> &satirlar, const QString &anahtarKolon) const
{
    if (!getTableCheck())
        return;
    bulkYaz({ nullptr, m_tabloAdi, getTableColumns(), satirlar, anahtarKolon, 2 });
}

// Takes the rows one by one: keys become column indexes, the index list picks a prepared
// statement, the values are bound in that same order and the statement runs. The first failing row
// ends the call with an exception.
void BaseRepository::bulkYaz(const IsoBulkParameter &p)
{
    const QStringList &kol = p.tableColumns;
    QHash<QString, int> kolonIndeksi;
    kolonIndeksi.reserve(kol.size());
    for (int i = 0; i < kol.size(); ++i)
        kolonIndeksi.insert(kol.at(i), i);
    // The key column is written into the SQL and must therefore be a real one. The test stands
    // before the loop, so a wrong name fails before a single row is written.
    if (p.kind == 2 && !kolonIndeksi.contains(p.where))
        throw VeritabaniHatasi(QStringLiteral("%1 tablosunda %2 kolonu yok").arg(p.tableName, p.where));

    QSqlDatabase &d = db();
    // One prepared statement per set of columns; the rows of one download share one set,
    // so the common case prepares once and reuses it for every row.
    QHash<QByteArray, std::shared_ptr<QSqlQuery>> hazirlar;
    QByteArray oncekiImza;
    QSqlQuery *aktif = nullptr;
    std::vector<int> indeksler;
    // Points at the values inside p.rows, which stay put for the whole call; this spares a copy of
    // each value.
    std::vector<const QVariant *> degerler;
    indeksler.reserve(kol.size());
    degerler.reserve(kol.size());

    // Rows of one answer share their keys' texts: per position in the row, the key seen
    // there last (held, so its text stays put) and its column.
    std::vector<std::pair<QString, int>> konumlar;
    for (const QVariantMap &satir : p.rows) {
        indeksler.clear();
        degerler.clear();
        size_t sira = 0;
        for (auto it = satir.cbegin(); it != satir.cend(); ++it, ++sira) {
            const QString &anahtar = it.key();
            int k;
            // Equal address and size mean the same text, so no characters are compared. A row that
            // lacks a key shifts the later positions and misses here; it then goes through the
            // hash, which is slower but finds the same column.
            if (sira < konumlar.size() && konumlar[sira].first.constData() == anahtar.constData()
                && konumlar[sira].first.size() == anahtar.size()) {
                k = konumlar[sira].second;
            } else {
                k = kolonIndeksi.value(anahtar, -1);
                // An index of -1 is remembered as well, so an unknown key is skipped quickly in
                // the next row. The limit bounds the memory; positions past 4096 look in the hash
                // each time.
                if (sira < konumlar.size())
                    konumlar[sira] = {anahtar, k};
                else if (konumlar.size() < 4096)
                    konumlar.emplace_back(anahtar, k);
            }
            // Only unknown keys are dropped. A null value is kept and bound, unlike in
            // insertOrUpdate, so an update can clear a column.
            if (k < 0)
                continue;
            indeksler.push_back(k);
            degerler.push_back(&it.value());
        }
        if (p.kind == 2 && indeksler.empty())
            continue; // nothing to set
        // This views the bytes of indeksler without copying them: columns 0 and 2 make a signature
        // of two ints. It holds only until the next row refills the vector.
        const QByteArray imza = QByteArray::fromRawData(reinterpret_cast<const char *>(indeksler.data()),
                                                        qsizetype(indeksler.size() * sizeof(int)));
        // The test of aktif matters for a first row without known columns: its empty signature
        // equals the initial oncekiImza, and without the test a null statement would be used.
        if (!aktif || imza != oncekiImza) {
            // A deep copy, because this one outlives the row and becomes a key of hazirlar.
            oncekiImza = QByteArray(imza.constData(), imza.size());
            auto h = hazirlar.find(oncekiImza);
            if (h == hazirlar.end()) {
                QStringList adlar, yerler;
                for (int i : indeksler) {
                    adlar << kol.at(i);
                    yerler << QStringLiteral("?");
                }
                // For an update the join sets "=?," between the names and the last name gets its
                // own "=?": AD and FIYAT under the key PK_ID give SET AD=?,FIYAT=? WHERE "PK_ID" =
                // ?.
                QString sql;
                if (p.kind == 1 && adlar.isEmpty())
                    sql = QStringLiteral("INSERT INTO ") + p.tableName + QStringLiteral(" DEFAULT VALUES");
                else if (p.kind == 1)
                    sql = QStringLiteral("INSERT INTO ") + p.tableName + QStringLiteral(" (") + adlar.join(QLatin1Char(','))
                          + QStringLiteral(") VALUES (") + yerler.join(QLatin1Char(',')) + QStringLiteral(")");
                else
                    sql = QStringLiteral("UPDATE ") + p.tableName + QStringLiteral(" SET ")
                          + adlar.join(QStringLiteral("=?,")) + QStringLiteral("=? WHERE \"") + p.where
                          + QStringLiteral("\" = ?");
                // Held by pointer, so aktif stays valid when the hash grows and moves its entries.
                h = hazirlar.insert(oncekiImza, std::make_shared<QSqlQuery>(KavSql::hazirla(d, sql)));
            }
            aktif = h.value().get();
        }
        int konum = 0;
        for (const QVariant *v : degerler)
            KavSql::bagla(*aktif, konum++, *v);
        // The key's placeholder is the last one. After two set columns at 0 and 1, konum is 2
        // here.
        if (p.kind == 2)
            KavSql::bagla(*aktif, konum, satir.value(p.where));
        KavSql::calistir(*aktif);
    }
}

void BaseRepository::bulkReplaceAll(const QList<QVariantMap> &satirlar) const
{
    if (!getTableCheck())
        return;
    // The outer transaction spans the delete and the insert; the one bulkOperation opens is nested
    // in it. Without the outer one, a failed insert would leave the table empty. An empty list is
    // valid and just empties the table.
    VeritabaniIslemi islem(db());
    deleteAll();
    bulkOperation(satirlar, 1);
    islem.commit();
}

QStringList BaseRepository::getTableColumns() const
{
    return kolonlar(m_tabloAdi);
}

bool BaseRepository::getTableCheck() const
{
    return tabloVar(m_tabloAdi);
}
