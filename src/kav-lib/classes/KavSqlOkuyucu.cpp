/*
 * Runs one select straight on SQLite's C interface and hands its rows out cell by cell. The
 * constructor leases a compiled statement from the KavSql cache and binds the parameters;
 * sonraki() then steps it, and bos() and deger() read the row it stands on, so they need a
 * sonraki() that returned true. The lease owns the statement, and this class only borrows the
 * pointer. SQLite errors surface as VeritabaniHatasi carrying SQLite's message and the first 300
 * characters of the SQL.
 */
#include "KavSqlOkuyucu.h"

#include "KavHata.h"
#include "KavJson.h"
#include "KavSqlOnbellek.h"

#include <QDateTime>
#include <QSqlDriver>
#include <sqlite3.h>

sqlite3 *kavSqliteTutamagi(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.isOpen() || !db.driver())
        return nullptr;
    const QVariant h = db.driver()->handle();
    // The cast below reads the variant's raw storage as a pointer, so the type name has to match
    // first.
    if (qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.constData());
}

int kavSqliteBagla(sqlite3_stmt *st, int i, const QVariant &v, bool yerinde)
{
    const auto kalis = yerinde ? SQLITE_STATIC : SQLITE_TRANSIENT;
    // For texts made during this call: they die on return, so SQLite must copy them whatever
    // yerinde says.
    const auto metinBagla = [st, i](const QString &s) {
        return sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    };
    if (v.isNull())
        return sqlite3_bind_null(st, i);
    switch (v.typeId()) {
    case QMetaType::QString: {
        // Taken by reference from the variant's own storage, because with yerinde SQLite keeps
        // this pointer; a local copy would be gone before the step.
        const QString &s = *static_cast<const QString *>(v.constData());
        // Qt 6's QVariant::isNull() does not look inside the string. A null string becomes NULL
        // here, an empty one stays ''.
        if (s.isNull())
            return sqlite3_bind_null(st, i);
        return sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * sizeof(char16_t)), kalis);
    }
    case QMetaType::QByteArray: {
        const QByteArray &b = *static_cast<const QByteArray *>(v.constData());
        if (b.isNull())
            return sqlite3_bind_null(st, i);
        return sqlite3_bind_blob(st, i, b.constData(), int(b.size()), kalis);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(st, i, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(st, i, v.toDouble());
    // An unsigned value such as 3000000000 does not fit sqlite3_bind_int, so it takes the 64-bit
    // call.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::QDateTime:
        return metinBagla(v.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QVariantHash:
    case QMetaType::QStringList: {
        const QByteArray metin = KavJson::yaz(v);
        return sqlite3_bind_text(st, i, metin.constData(), int(metin.size()), SQLITE_TRANSIENT);
    }
    default:
        return metinBagla(v.toString());
    }
}

namespace {
sqlite3 *baglanti(const QSqlDatabase &db)
{
    sqlite3 *sq = kavSqliteTutamagi(db);
    if (!sq) {
        // Sorts out why no handle came back: only an open connection of another driver is reported
        // as not being SQLite.
        const bool sqlite = db.isValid() && db.driver()
            && qstrcmp(db.driver()->handle().typeName(), "sqlite3*") == 0;
        throw VeritabaniHatasi(sqlite || !db.isOpen() ? QStringLiteral("Veritabanı açık değil")
                                                      : QStringLiteral("Veritabanı SQLite değil"));
    }
    return sq;
}
} // namespace

KavSqlOkuyucu::KavSqlOkuyucu(const QSqlDatabase &db, const QString &sql, const QVariantList &degerler)
    : m_sql(sql)
{
    sqlite3 *sq = baglanti(db);
    // Compiled once per connection and text: a select * over some 230 columns takes longer
    // to compile than a document's lines take to read.
    m_kira = std::make_unique<KavSql::KiralikSorgu>(KavSql::kirala(db, sql));
    m_st = KavSql::sqliteDeyimi(**m_kira);
    if (!m_st)
        throw VeritabaniHatasi(QStringLiteral("%1 [%2]").arg(QString::fromUtf8(sqlite3_errmsg(sq)), sql.left(300)));
    // SQLite counts parameters from 1, so degerler[0] goes to index 1. The values are copied, and
    // the list need not outlive the constructor. One value too many fails the bind; a parameter
    // given none stays NULL.
    for (int i = 0; i < degerler.size(); ++i) {
        if (kavSqliteBagla(m_st, i + 1, degerler.at(i)) != SQLITE_OK)
            throw VeritabaniHatasi(QStringLiteral("%1 [%2]").arg(QString::fromUtf8(sqlite3_errmsg(sq)), sql.left(300)));
    }
}

// Given back, the statement is reset with its bindings cleared.
KavSqlOkuyucu::~KavSqlOkuyucu() = default;

int KavSqlOkuyucu::kolonSayisi() const
{
    return sqlite3_column_count(m_st);
}

QString KavSqlOkuyucu::kolonAdi(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_st, i));
}

// Do not call again after false: SQLite would reset the statement and run the select from its
// start.
bool KavSqlOkuyucu::sonraki()
{
    const int r = sqlite3_step(m_st);
    if (r == SQLITE_ROW)
        return true;
    if (r == SQLITE_DONE)
        return false;
    throw VeritabaniHatasi(
        QStringLiteral("%1 [%2]").arg(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_st))), m_sql.left(300)));
}

bool KavSqlOkuyucu::bos(int i) const
{
    return sqlite3_column_type(m_st, i) == SQLITE_NULL;
}

QVariant KavSqlOkuyucu::deger(int i) const
{
    // SQLite types each cell, not the column, so one column can give different variant types from
    // row to row.
    switch (sqlite3_column_type(m_st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_st, i));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_st, i)), sqlite3_column_bytes(m_st, i)));
    default: {
        // The text is fetched before its length, as the fetch converts it to UTF-16. The length is
        // in bytes: "abc" gives 6, so 3 characters. QString copies them, since SQLite's buffer
        // lasts only until the next step.
        const auto *t = static_cast<const char16_t *>(sqlite3_column_text16(m_st, i));
        return QVariant(QString(reinterpret_cast<const QChar *>(t), sqlite3_column_bytes16(m_st, i) / 2));
    }
    }
}
