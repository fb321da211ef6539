#pragma once

#include "KavLocalStorage.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

class VeritabaniIslemi;

// What one bulk call works with, for as long as the call runs.
struct IsoBulkParameter
{
    VeritabaniIslemi *batch;
    QString tableName;
    QStringList tableColumns;
    const QList<QVariantMap> &rows;
    QString where; // key column of an update
    int kind;      // 1 insert, 2 update
};

// The generic repository over one table or view. Every value is bound; table and
// column names are our own and checked against the schema before they reach SQL.
// A failed statement throws VeritabaniHatasi and leaves nothing of its batch written.
class BaseRepository
{
public:
    explicit BaseRepository(QString tabloAdi);
    virtual ~BaseRepository() = default;

    const QString &tabloAdi() const { return m_tabloAdi; }
    int listAmount() const { return m_listAmount; }

    QList<QVariantMap> getAll(const QVariantMap &entity = {}, std::optional<int> take = std::nullopt,
                              bool takeDahil = true) const;
    QList<QVariantMap> getAllWithSpecificQuery(const QString &kosul, const QVariantList &params = {},
                                               bool takeDahil = true) const;

    // "replace into" of one row: keys that are not columns and null values are left out.
    // With insert true answers the row id; nothing when the table does not exist.
    std::optional<qint64> insertOrUpdate(const QVariantMap &satir, bool insert = false,
                                         const QString &prmTableName = QString()) const;
    void deleteAll() const;

    // Nothing for an empty text.
    std::optional<QList<QVariantMap>> execRawQuery(const QString &sql, const QVariantList &params = {}) const;
    std::optional<QList<QVariantMap>> execRawQuerySelect(const QString &sql, const QVariantList &params = {}) const;

    // BaseRepository::delete: rows whose columns equal the map's values. Deleting a
    // document line by PK_ID first leaves a log row in M_LOG.
    QList<QVariantMap> delete_(const QVariantMap &kosul) const;

    void bulkInsert(const QList<QVariantMap> &satirlar) const;
    void bulkUpdate(const QList<QVariantMap> &satirlar, const QString &anahtarKolon) const;
    void bulkOperation(const QList<QVariantMap> &satirlar, int kind, const QString &where = QString()) const;
    // The same writes with no savepoint of their own, inside a transaction the caller holds
    // and undoes whole when one fails: a failure part-way leaves what was written before it.
    void bulkInsertIslemIcinde(const QList<QVariantMap> &satirlar) const;
    void bulkUpdateIslemIcinde(const QList<QVariantMap> &satirlar, const QString &anahtarKolon) const;

    // Empties the table and writes the rows in one transaction: a failure keeps the old rows.
    void bulkReplaceAll(const QList<QVariantMap> &satirlar) const;

    QStringList getTableColumns() const;
    bool getTableCheck() const;

    static bool sayfasizTablo(const QString &ad);

protected:
    KavLocalStorage m_localStorage;

private:
    static void bulkYaz(const IsoBulkParameter &p);
    QString whereMetni(const QVariantMap &kosul, QVariantList &degerler) const;

    QString m_tabloAdi;
    int m_listAmount;
};
