#pragma once

#include <QSqlDatabase>
#include <QString>
#include <atomic>
#include <memory>

// Every thread works on a connection of its own to the one database file: the thread that
// opened the file uses the main connection, a worker opens its own for as long as an
// IsParcacigiBaglantisi lives. The file is in WAL mode, so readers never wait for a writer;
// writers wait for the process-wide writer lock, so none of them ever meets a busy file.
namespace VeritabaniBaglantisi {

inline constexpr int mesgulBeklemeMs = 30000;

// One writer at a time over every connection. Recursive: a unit of work takes it for its
// whole length, and the statements inside take it again.
void yazmaKilidiAl();
void yazmaKilidiBirak();
// Whether this thread holds the writer lock now.
bool yazmaKilidiBizde();
// A writer that lets the lock go between the slices of a long write calls this before it
// takes the lock again: a thread that waits for the lock gets it first (for at most
// `enFazlaMs`), as the lock itself would let the one that let it go take it straight back.
void yazmaKilidiniBekleyeneBirak(int enFazlaMs = 5);

// For as long as it lives, the log's frames are copied into the file by its owner alone (a
// long write in slices, which copies them between its slices, beside the saves); the other
// connections' commits leave them, where otherwise a save would copy and sync every slice
// written since the last copy.
class LogKopyasiBende
{
public:
    LogKopyasiBende();
    ~LogKopyasiBende();
    LogKopyasiBende(const LogKopyasiBende &) = delete;
    LogKopyasiBende &operator=(const LogKopyasiBende &) = delete;
};

// Sets a freshly opened connection up: busy timeout, the search functions, the copies of the
// log into the file after its commits and, with walKur, the WAL journal (the opener's; the
// others find it set). Throws VeritabaniHatasi when the timeout or the functions cannot be set.
void hazirla(QSqlDatabase &db, bool walKur);
// Whether the last connection set up has its file in WAL mode.
bool walAcik();
// How many connections were set up so far: what was learnt of a connection's file is stale
// once another one opened.
quint64 acilisSayisi();

// The file the main connection has open; empty when it is closed.
QString acikDosya();
void acikDosyaAyarla(const QString &yol);

// This thread's own connection while an IsParcacigiBaglantisi lives; null otherwise.
QSqlDatabase *buIsParcacigininki();

// A running write of many rows stops at its next group when the generation it started in
// is over: a reset or a clear of the data ends it that way before it drops the tables.
quint64 nesil();
void nesliBitir();

} // namespace VeritabaniBaglantisi

// A connection of this thread's own to the file the main connection has open, from
// construction to destruction; veritabani() answers it on this thread meanwhile. Throws
// VeritabaniHatasi when no file is open or it cannot be opened.
class IsParcacigiBaglantisi
{
public:
    IsParcacigiBaglantisi();
    ~IsParcacigiBaglantisi();
    IsParcacigiBaglantisi(const IsParcacigiBaglantisi &) = delete;
    IsParcacigiBaglantisi &operator=(const IsParcacigiBaglantisi &) = delete;

private:
    QString m_ad;
    QSqlDatabase m_db;
    QSqlDatabase *m_onceki = nullptr;
};
