#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// Small helpers over QSqlQuery that turn a failed statement into a VeritabaniHatasi.
namespace KavSql {

QSqlQuery hazirla(const QSqlDatabase &db, const QString &sql);
void bagla(QSqlQuery &q, int konum, const QVariant &deger);
void calistir(QSqlQuery &q, const QString &sqlIcinMesaj = QString());
QSqlQuery calistir(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});
// For statements that write only this connection's temporary tables (and BEGIN, COMMIT or
// ROLLBACK of such writes): no other connection sees them, so no writer lock is taken.
void geciciCalistir(QSqlQuery &q);
QSqlQuery geciciCalistir(const QSqlDatabase &db, const QString &sql);
QList<QVariantMap> satirlar(QSqlQuery &q);

// Our own table and column names only: letters, digits and underscores.
bool adGecerli(const QString &ad);

} // namespace KavSql

// A unit of work: commits when told, rolls back in its destructor otherwise. Nested
// units become savepoints of the outer one.
class VeritabaniIslemi
{
public:
    explicit VeritabaniIslemi(const QSqlDatabase &db);
    ~VeritabaniIslemi();
    VeritabaniIslemi(const VeritabaniIslemi &) = delete;
    VeritabaniIslemi &operator=(const VeritabaniIslemi &) = delete;

    void commit();

private:
    QSqlDatabase m_db;
    QString m_ad;
    bool m_bitti = false;
};
