#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class QSqlDriver;
struct sqlite3_stmt;

// Prepared statements kept per connection and SQL text, so that the statements a line add
// runs again and again are compiled once. A statement is lent out whole: while a lease
// holds it nobody else gets it, and a nested or interleaved caller of the same text gets
// a fresh one. Given back, it is reset with its bindings cleared, so no read stays open.
// A statement prepared before the schema last changed (by any connection) is never lent
// again: SQLite would recompile it in its first step, and Qt's result keeps the old
// columns. Each thread keeps its own, as each thread has its own connection.
namespace KavSql {

class KiralikSorgu;
// The prepared statement of sql on db: an idle one of the cache, or (with onbellektenAl
// false, or none idle) a fresh one that goes to the cache when given back. A failed
// prepare throws VeritabaniHatasi.
KiralikSorgu kirala(const QSqlDatabase &db, const QString &sql, bool onbellektenAl = true);

class KiralikSorgu
{
public:
    KiralikSorgu(KiralikSorgu &&o) noexcept;
    KiralikSorgu &operator=(KiralikSorgu &&o) noexcept;
    ~KiralikSorgu();
    KiralikSorgu(const KiralikSorgu &) = delete;
    KiralikSorgu &operator=(const KiralikSorgu &) = delete;

    QSqlQuery &operator*() { return m_q; }
    QSqlQuery *operator->() { return &m_q; }
    // Whether the statement came out of the cache rather than being prepared for this lease.
    bool onbellektenMi() const { return m_onbellekten; }

private:
    friend struct KiralikSorguYapici;
    KiralikSorgu(QSqlQuery q, const QSqlDriver *surucu, QString sql, qint64 surum, bool onbellekten);
    void iadeEt();

    QSqlQuery m_q;
    const QSqlDriver *m_surucu = nullptr; // null: not to be given back
    QString m_sql;
    qint64 m_surum = -1; // the schema it was prepared for
    bool m_onbellekten = false;
};

// KavSql::calistir over a leased statement.
KiralikSorgu onbellekliCalistir(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});
// The schema's version on db (SQLite raises it with every change of a table, index or view,
// made by any connection to the file); -1 when it cannot be read.
qint64 semaSurumu(const QSqlDatabase &db);

// The SQLite statement under a prepared query; null for another driver or none prepared.
sqlite3_stmt *sqliteDeyimi(const QSqlQuery &q);
// Finalizes this thread's idle statements of db; to be called before db is closed.
void onbellegiBosalt(const QSqlDatabase &db);
// How many idle statements of db this thread holds; without db, of every connection.
int onbellektekiSayisi(const QSqlDatabase &db);
int onbellektekiSayisi();
inline constexpr int onbellekSiniri = 64;

// Empties the cache of db, closes it and removes the connection; db is left invalid.
void baglantiyiKapat(QSqlDatabase &db);

} // namespace KavSql
