#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;
namespace KavSql {
class KiralikSorgu;
}

// The connection's own SQLite handle; null when it is no open SQLite connection.
sqlite3 *kavSqliteTutamagi(const QSqlDatabase &db);
// One value bound as QSqlQuery binds what KavSql::bagla gives it: a null text is NULL, a
// nested value its JSON text. `yerinde` binds texts and blobs in place: the value must then
// outlive the statement's step.
int kavSqliteBagla(sqlite3_stmt *st, int i, const QVariant &v, bool yerinde = false);

// A select read straight off the connection's SQLite statement, for readers of many rows
// that take each value once: a QSqlQuery copies every value of a row and hands each out
// as another copy. The values are those a QSqlQuery gives: integers as qint64, reals as
// double, texts as QString, blobs as QByteArray, an empty column as a null QString; the
// values are bound as KavSql binds them. A failed statement throws VeritabaniHatasi.
class KavSqlOkuyucu
{
public:
    KavSqlOkuyucu(const QSqlDatabase &db, const QString &sql, const QVariantList &degerler = {});
    ~KavSqlOkuyucu();
    KavSqlOkuyucu(const KavSqlOkuyucu &) = delete;
    KavSqlOkuyucu &operator=(const KavSqlOkuyucu &) = delete;

    int kolonSayisi() const;
    QString kolonAdi(int i) const;
    // The next row; false after the last.
    bool sonraki();
    bool bos(int i) const;
    QVariant deger(int i) const;

private:
    // the connection's compiled statement of this text, lent for the reader's life
    std::unique_ptr<KavSql::KiralikSorgu> m_kira;
    sqlite3_stmt *m_st = nullptr;
    QString m_sql;
};
