/*
 * Sets up SQLite connections and keeps the state they share across threads: the writer lock, the
 * path of the open file, the WAL flag and several counters. The path must be set before a worker
 * builds its IsParcacigiBaglantisi, which reads it, opens the file, runs hazirla and then enters
 * the connection in its thread's slot. The destructor puts the earlier entry back. Writers pair
 * taking and releasing the lock on one thread, and those that have to wait are counted so that a
 * long write can give way to them.
 */
#include "VeritabaniBaglantisi.h"

#include "KavHata.h"
#include "KavSql.h"
#include "KavSqlOnbellek.h"
#include "TrKatlama.h"

#include <QDebug>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace {

// A static inside a function is built at its first use, so the lock also works for callers that
// run during static initialisation.
std::recursive_mutex &kilit()
{
    static std::recursive_mutex m;
    return m;
}

// A recursive mutex cannot be asked who holds it, so each thread counts its own holds here.
thread_local int t_kilitDerinligi = 0;
thread_local QSqlDatabase *t_baglanti = nullptr;

QMutex &dosyaKilidi()
{
    static QMutex m;
    return m;
}

QString &dosya()
{
    static QString d;
    return d;
}

std::atomic<quint64> &nesilSayaci()
{
    static std::atomic<quint64> n { 0 };
    return n;
}

std::atomic<bool> &walDurumu()
{
    static std::atomic<bool> w { false };
    return w;
}

std::atomic<quint64> &acilisSayaci()
{
    static std::atomic<quint64> n { 0 };
    return n;
}

std::atomic<quint64> &baglantiSayaci()
{
    static std::atomic<quint64> n { 0 };
    return n;
}

std::atomic<int> &bekleyenler()
{
    static std::atomic<int> n { 0 };
    return n;
}

std::atomic<int> &kopyalayanlar()
{
    static std::atomic<int> n { 0 };
    return n;
}

// SQLite's own rule, a copy once the log holds this many frames after a commit, except while
// a long write copies the log itself: a save would copy, and sync, what that write put there.
constexpr int kendiKopyaKaresi = 1000;

// Setting a WAL hook replaces SQLite's automatic checkpoint, so the copy has to be made here.
// PASSIVE copies what it can without waiting for readers or writers. Its result is dropped because
// the commit already stands; frames left over can be copied after a later commit.
int walKancasi(void *, sqlite3 *db, const char *ad, int kareler)
{
    if (kareler >= kendiKopyaKaresi && kopyalayanlar().load() == 0)
        sqlite3_wal_checkpoint_v2(db, ad, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

} // namespace

void VeritabaniBaglantisi::yazmaKilidiAl()
{
    // the holder's own statements take it again at once: only other threads wait
    if (t_kilitDerinligi > 0) {
        kilit().lock();
    } else if (!kilit().try_lock()) {
        // Counted only after the lock was found taken and only until it is obtained, so the count
        // shows threads that are really waiting.
        ++bekleyenler();
        kilit().lock();
        --bekleyenler();
    }
    ++t_kilitDerinligi;
}

void VeritabaniBaglantisi::yazmaKilidiniBekleyeneBirak(int enFazlaMs)
{
    // While this thread still holds the lock no waiter could get it, and the wait would only use
    // up its time.
    if (t_kilitDerinligi > 0)
        return;
    const auto son = std::chrono::steady_clock::now() + std::chrono::milliseconds(enFazlaMs);
    // The default of 5 ms allows at most about 100 sleeps of 50 microseconds.
    while (bekleyenler().load() > 0 && std::chrono::steady_clock::now() < son)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
}

// Called once for each yazmaKilidiAl, on the same thread; the lock is free for others only when
// the depth is back at 0.
void VeritabaniBaglantisi::yazmaKilidiBirak()
{
    --t_kilitDerinligi;
    kilit().unlock();
}

bool VeritabaniBaglantisi::yazmaKilidiBizde()
{
    return t_kilitDerinligi > 0;
}

void VeritabaniBaglantisi::hazirla(QSqlDatabase &db, bool walKur)
{
    ++acilisSayaci();
    // Set per connection; the journal mode stays with the file once set.
    KavSql::calistir(db, QStringLiteral("PRAGMA busy_timeout=%1").arg(mesgulBeklemeMs));
    QSqlQuery q = KavSql::calistir(db, walKur ? QStringLiteral("PRAGMA journal_mode=WAL") : QStringLiteral("PRAGMA journal_mode"));
    const QString kip = q.next() ? q.value(0).toString() : QString();
    q.finish();
    // Where the file system has no WAL the file keeps its journal, and work that would
    // write beside the screens' readers stays on the thread that opened the file.
    const bool wal = kip.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    if (!wal)
        qWarning().noquote() << "Veritabanı WAL kipine alınamadı:" << kip;
    walDurumu().store(wal);
    // The hook belongs to one connection and not to the file, so it is set on each connection that
    // passes here.
    const QVariant tutamak = db.driver()->handle();
    if (qstrcmp(tutamak.typeName(), "sqlite3*") == 0) {
        if (sqlite3 *sq = *static_cast<sqlite3 *const *>(tutamak.constData()))
            sqlite3_wal_hook(sq, walKancasi, nullptr);
    }
    // The searches fold Turkish capitals with it.
    if (!TrKatlama::kaydet(db))
        throw VeritabaniHatasi(QStringLiteral("Veritabanına arama işlevi eklenemedi: %1").arg(db.databaseName()));
}

// A count and not a flag: with two of these alive, the end of the first does not yet let the
// commits copy again.
VeritabaniBaglantisi::LogKopyasiBende::LogKopyasiBende()
{
    ++kopyalayanlar();
}

VeritabaniBaglantisi::LogKopyasiBende::~LogKopyasiBende()
{
    --kopyalayanlar();
}

bool VeritabaniBaglantisi::walAcik()
{
    return walDurumu().load();
}

quint64 VeritabaniBaglantisi::acilisSayisi()
{
    return acilisSayaci().load();
}

QString VeritabaniBaglantisi::acikDosya()
{
    QMutexLocker l(&dosyaKilidi());
    return dosya();
}

void VeritabaniBaglantisi::acikDosyaAyarla(const QString &yol)
{
    QMutexLocker l(&dosyaKilidi());
    dosya() = yol;
}

QSqlDatabase *VeritabaniBaglantisi::buIsParcacigininki()
{
    return t_baglanti;
}

quint64 VeritabaniBaglantisi::nesil()
{
    return nesilSayaci().load();
}

void VeritabaniBaglantisi::nesliBitir()
{
    ++nesilSayaci();
}

IsParcacigiBaglantisi::IsParcacigiBaglantisi()
{
    const QString yol = VeritabaniBaglantisi::acikDosya();
    if (yol.isEmpty())
        throw VeritabaniHatasi(QStringLiteral("Veritabanı açık değil"));
    // The running number keeps names distinct, since addDatabase with a name already in use would
    // replace that connection.
    m_ad = QStringLiteral("V806-is-%1").arg(++baglantiSayaci());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_ad);
        db.setDatabaseName(yol);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(VeritabaniBaglantisi::mesgulBeklemeMs));
        m_db = db;
    }
    try {
        if (!m_db.open())
            throw VeritabaniHatasi(QStringLiteral("Veritabanı açılamadı: %1 (%2)").arg(yol, m_db.lastError().text()));
        VeritabaniBaglantisi::hazirla(m_db, false);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the connection is closed here
        // before the error goes on.
        KavSql::baglantiyiKapat(m_db);
        throw;
    }
    // The slot is filled last, so a connection that failed to open is not seen through it. Objects
    // nested on one thread must end in reverse order, as each restores the entry it found.
    m_onceki = t_baglanti;
    t_baglanti = &m_db;
}

IsParcacigiBaglantisi::~IsParcacigiBaglantisi()
{
    // The slot lets go of m_db before it is closed, so the thread is not left with a pointer to a
    // closed connection.
    t_baglanti = m_onceki;
    KavSql::baglantiyiKapat(m_db);
}
