#include "KavSql.h"

#include "KavHata.h"
#include "KavJson.h"
#include "KavSqlOnbellek.h"
#include "VeritabaniBaglantisi.h"
#include "Static.h"

#include <QDebug>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <vector>

namespace {
// Savepoints nest per connection, and each thread has its own.
int &islemDerinligi()
{
    thread_local int d = 0;
    return d;
}

// Reads never take the writer lock: WAL lets them run beside a writer.
bool okumaMi(const QString &sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql.at(i).isSpace())
        ++i;
    const QStringView bas = QStringView(sql).mid(i);
    for (const char *k : { "select", "pragma", "explain" }) {
        const QLatin1String kelime(k);
        if (bas.startsWith(kelime, Qt::CaseInsensitive)
            && (bas.size() == kelime.size() || !bas.at(kelime.size()).isLetterOrNumber()))
            return true;
    }
    return false;
}

class YazmaKilidi
{
public:
    explicit YazmaKilidi(bool al)
        : m_al(al)
    {
        if (m_al)
            VeritabaniBaglantisi::yazmaKilidiAl();
    }
    ~YazmaKilidi()
    {
        if (m_al)
            VeritabaniBaglantisi::yazmaKilidiBirak();
    }
    YazmaKilidi(const YazmaKilidi &) = delete;
    YazmaKilidi &operator=(const YazmaKilidi &) = delete;

private:
    bool m_al;
};

[[noreturn]] void firlat(const QSqlError &e, const QString &sql)
{
    // 13 is SQLITE_FULL: told to the user in words, the statement only in the log
    if ((e.nativeErrorCode().toInt() & 0xff) == 13) {
        qWarning().noquote() << "Veritabanı dolu:" << e.text() << sql.left(300);
        throw VeritabaniHatasi(Static::getLangData(QStringLiteral("Disk dolu: kayıt yapılamadı. Yer açıp yeniden deneyin.")));
    }
    throw VeritabaniHatasi(QStringLiteral("%1 [%2]").arg(e.text(), sql.left(300)));
}
} // namespace

QSqlQuery KavSql::hazirla(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        firlat(q.lastError(), sql);
    return q;
}

void KavSql::bagla(QSqlQuery &q, int konum, const QVariant &deger)
{
    switch (deger.typeId()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QVariantHash:
    case QMetaType::QStringList:
        // Nested JSON from the service is kept as its text.
        q.bindValue(konum, QString::fromUtf8(KavJson::yaz(deger)));
        break;
    default:
        q.bindValue(konum, deger);
    }
}

void KavSql::calistir(QSqlQuery &q, const QString &sqlIcinMesaj)
{
    const YazmaKilidi kilit(!okumaMi(q.lastQuery()));
    if (!q.exec())
        firlat(q.lastError(), sqlIcinMesaj.isEmpty() ? q.lastQuery() : sqlIcinMesaj);
}

QSqlQuery KavSql::calistir(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q = hazirla(db, sql);
    for (int i = 0; i < params.size(); ++i)
        bagla(q, i, params.at(i));
    calistir(q, sql);
    return q;
}

void KavSql::geciciCalistir(QSqlQuery &q)
{
    if (!q.exec())
        firlat(q.lastError(), q.lastQuery());
}

QSqlQuery KavSql::geciciCalistir(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q = hazirla(db, sql);
    geciciCalistir(q);
    return q;
}

QList<QVariantMap> KavSql::satirlar(QSqlQuery &q)
{
    QList<QVariantMap> sonuc;
    // a lookup that finds nothing (a line add's merge partner, mostly) builds no row shape
    if (!q.isSelect() || !q.next())
        return sonuc;
    const QSqlRecord r = q.record();
    const int n = r.count();
    // Every row has the same keys: each starts as a copy of an empty row and takes its values
    // in the map's own key order, so no key is compared once per row. A name that comes
    // twice keeps its last column's value.
    QVariantMap kalip;
    QHash<QString, int> sonKolon;
    for (int i = 0; i < n; ++i) {
        kalip.insert(r.fieldName(i), QVariant());
        sonKolon.insert(r.fieldName(i), i);
    }
    std::vector<int> kolonlar;
    kolonlar.reserve(size_t(kalip.size()));
    for (auto it = kalip.cbegin(); it != kalip.cend(); ++it)
        kolonlar.push_back(sonKolon.value(it.key()));
    do {
        QVariantMap m = kalip;
        m.detach();
        size_t k = 0;
        for (auto it = m.begin(); it != m.end(); ++it, ++k) {
            QVariant v = q.value(kolonlar[k]);
            if (!v.isNull())
                it.value() = std::move(v);
        }
        sonuc.append(std::move(m));
    } while (q.next());
    return sonuc;
}

bool KavSql::adGecerli(const QString &ad)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(ad).hasMatch();
}

// A unit of work holds the writer lock from its start to its end: its first read and its
// writes see one state of the file, and no other connection writes in between.
VeritabaniIslemi::VeritabaniIslemi(const QSqlDatabase &db) : m_db(db)
{
    VeritabaniBaglantisi::yazmaKilidiAl();
    m_ad = QStringLiteral("kav_%1").arg(islemDerinligi());
    try {
        KavSql::onbellekliCalistir(m_db, QStringLiteral("SAVEPOINT ") + m_ad);
    } catch (...) {
        VeritabaniBaglantisi::yazmaKilidiBirak();
        throw;
    }
    ++islemDerinligi();
}

VeritabaniIslemi::~VeritabaniIslemi()
{
    if (m_bitti)
        return;
    --islemDerinligi();
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("ROLLBACK TO ") + m_ad);
    q.exec(QStringLiteral("RELEASE ") + m_ad);
    VeritabaniBaglantisi::yazmaKilidiBirak();
}

void VeritabaniIslemi::commit()
{
    if (m_bitti)
        return;
    KavSql::onbellekliCalistir(m_db, QStringLiteral("RELEASE ") + m_ad);
    m_bitti = true;
    --islemDerinligi();
    VeritabaniBaglantisi::yazmaKilidiBirak();
}
