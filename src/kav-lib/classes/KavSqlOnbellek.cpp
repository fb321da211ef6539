#include "KavSqlOnbellek.h"

#include "KavHata.h"
#include "KavSql.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <sqlite3.h>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Bosta
{
    const QSqlDriver *surucu; // only compared, never followed: the driver may be gone
    QString sql;
    QSqlQuery q;
    qint64 surum;
    quint64 sonKullanim;
};

struct Onbellek
{
    std::vector<Bosta> bostakiler;
    quint64 saat = 0;
    // the schema version each connection was last seen at
    std::vector<std::pair<const QSqlDriver *, qint64>> gorulen;
};

Onbellek &onbellek()
{
    thread_local Onbellek o;
    return o;
}

const QString &surumSql()
{
    static const QString s = QStringLiteral("PRAGMA schema_version");
    return s;
}

bool sqliteMi(const QSqlDatabase &db)
{
    return db.isValid() && db.isOpen() && db.driver()
        && qstrcmp(db.driver()->handle().typeName(), "sqlite3*") == 0;
}

} // namespace

namespace KavSql {
struct KiralikSorguYapici
{
    static KiralikSorgu yap(QSqlQuery q, const QSqlDriver *surucu, QString sql, qint64 surum, bool onbellekten)
    {
        return KiralikSorgu(std::move(q), surucu, std::move(sql), surum, onbellekten);
    }

    // An idle statement of sql prepared for the schema surum (any, with surum -1), or a
    // fresh one.
    static KiralikSorgu al(const QSqlDatabase &db, const QString &sql, qint64 surum, bool onbellektenAl)
    {
        const QSqlDriver *surucu = db.driver();
        std::vector<Bosta> &l = onbellek().bostakiler;
        if (onbellektenAl) {
            for (size_t i = 0; i < l.size(); ++i) {
                if (l[i].surucu != surucu || l[i].sql != sql)
                    continue;
                Bosta b = std::move(l[i]);
                l.erase(l.begin() + qsizetype(i));
                // The driver at this address may be a newer one, or the connection was
                // closed and opened again: such a statement is finalized and of no use.
                if (b.q.driver() == surucu && KavSql::sqliteDeyimi(b.q) && (surum < 0 || b.surum == surum))
                    return yap(std::move(b.q), surucu, std::move(b.sql), b.surum, true);
                break;
            }
        }
        return yap(hazirla(db, sql), surucu, sql, surum, false);
    }
};
} // namespace KavSql

KavSql::KiralikSorgu::KiralikSorgu(QSqlQuery q, const QSqlDriver *surucu, QString sql, qint64 surum, bool onbellekten)
    : m_q(std::move(q))
    , m_surucu(surucu)
    , m_sql(std::move(sql))
    , m_surum(surum)
    , m_onbellekten(onbellekten)
{
}

KavSql::KiralikSorgu::KiralikSorgu(KiralikSorgu &&o) noexcept
    : m_q(std::move(o.m_q))
    , m_surucu(std::exchange(o.m_surucu, nullptr))
    , m_sql(std::move(o.m_sql))
    , m_surum(o.m_surum)
    , m_onbellekten(o.m_onbellekten)
{
}

KavSql::KiralikSorgu &KavSql::KiralikSorgu::operator=(KiralikSorgu &&o) noexcept
{
    if (this != &o) {
        iadeEt();
        m_q = std::move(o.m_q);
        m_surucu = std::exchange(o.m_surucu, nullptr);
        m_sql = std::move(o.m_sql);
        m_surum = o.m_surum;
        m_onbellekten = o.m_onbellekten;
    }
    return *this;
}

KavSql::KiralikSorgu::~KiralikSorgu()
{
    iadeEt();
}

void KavSql::KiralikSorgu::iadeEt()
{
    const QSqlDriver *surucu = std::exchange(m_surucu, nullptr);
    if (!surucu)
        return;
    QSqlQuery q = std::move(m_q);
    sqlite3_stmt *st = KavSql::sqliteDeyimi(q);
    // A closed connection finalized it; a failed one would report its error again at the
    // next reset.
    if (!st || q.driver() != surucu || q.lastError().isValid())
        return;
    q.finish();
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    Onbellek &o = onbellek();
    for (const Bosta &b : o.bostakiler)
        if (b.surucu == surucu && b.sql == m_sql)
            return; // one idle statement per text is enough
    if (o.bostakiler.size() >= size_t(onbellekSiniri)) {
        size_t en = 0;
        for (size_t i = 1; i < o.bostakiler.size(); ++i)
            if (o.bostakiler[i].sonKullanim < o.bostakiler[en].sonKullanim)
                en = i;
        o.bostakiler.erase(o.bostakiler.begin() + qsizetype(en));
    }
    o.bostakiler.push_back({ surucu, std::move(m_sql), std::move(q), m_surum, ++o.saat });
}

sqlite3_stmt *KavSql::sqliteDeyimi(const QSqlQuery &q)
{
    const QSqlResult *r = q.result();
    if (!r)
        return nullptr;
    const QVariant h = r->handle();
    if (qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt *const *>(h.constData());
}

qint64 KavSql::semaSurumu(const QSqlDatabase &db)
{
    if (!sqliteMi(db))
        return -1;
    qint64 surum = -1;
    {
        // the version's own statement depends on no table
        KiralikSorgu k = KiralikSorguYapici::al(db, surumSql(), -1, true);
        // stepped bare: it runs before every lease
        sqlite3_stmt *st = sqliteDeyimi(*k);
        if (!st || sqlite3_step(st) != SQLITE_ROW)
            return -1;
        surum = sqlite3_column_int64(st, 0);
    }
    // A change made on another connection reaches this one's compiled schema only when a
    // statement over a table steps; until then a prepare would compile against the old
    // tables, and the step recompile it under Qt's feet. Such a step is made here.
    const QSqlDriver *surucu = db.driver();
    auto &gorulen = onbellek().gorulen;
    auto it = std::find_if(gorulen.begin(), gorulen.end(), [surucu](const auto &g) { return g.first == surucu; });
    if (it != gorulen.end() && it->second == surum)
        return surum;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 1"));
    }
    if (it != gorulen.end())
        it->second = surum;
    else
        gorulen.emplace_back(surucu, surum);
    return surum;
}

KavSql::KiralikSorgu KavSql::kirala(const QSqlDatabase &db, const QString &sql, bool onbellektenAl)
{
    const qint64 surum = semaSurumu(db);
    // without a version to tell a change by, nothing is kept
    if (surum < 0)
        return KiralikSorguYapici::yap(hazirla(db, sql), nullptr, sql, -1, false);
    return KiralikSorguYapici::al(db, sql, surum, onbellektenAl);
}

KavSql::KiralikSorgu KavSql::onbellekliCalistir(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    KiralikSorgu k = kirala(db, sql);
    // A statement keeps its earlier bindings: one given a different count is prepared
    // anew, so that a wrong count fails as it would.
    if (k.onbellektenMi() && k->boundValues().size() != params.size())
        k = kirala(db, sql, false);
    for (int i = 0; i < params.size(); ++i)
        bagla(*k, i, params.at(i));
    calistir(*k, sql);
    return k;
}

void KavSql::onbellegiBosalt(const QSqlDatabase &db)
{
    const QSqlDriver *surucu = db.driver();
    Onbellek &o = onbellek();
    std::erase_if(o.bostakiler, [surucu](const Bosta &b) { return b.surucu == surucu; });
    std::erase_if(o.gorulen, [surucu](const auto &g) { return g.first == surucu; });
}

int KavSql::onbellektekiSayisi(const QSqlDatabase &db)
{
    const QSqlDriver *surucu = db.driver();
    int n = 0;
    for (const Bosta &b : onbellek().bostakiler)
        n += b.surucu == surucu ? 1 : 0;
    return n;
}

int KavSql::onbellektekiSayisi()
{
    return int(onbellek().bostakiler.size());
}

void KavSql::baglantiyiKapat(QSqlDatabase &db)
{
    if (!db.isValid())
        return;
    const QString ad = db.connectionName();
    onbellegiBosalt(db);
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(ad);
}
