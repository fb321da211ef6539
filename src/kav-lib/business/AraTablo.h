#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <utility>
#include <vector>

class BaseRepository;
class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

// The rows a download brings for one table keyed by LOGICALREF, held in a temporary table of
// this thread's connection while the answer is read and checked. The table itself is written
// only once the whole answer was taken, in one unit of work or in slices: until then no
// writer lock is held, so the screens' saves do not wait for the reading. Dropped when
// destroyed.
class AraTablo
{
public:
    // Throws VeritabaniHatasi when the temporary table cannot be made.
    explicit AraTablo(const BaseRepository &depo);
    ~AraTablo();
    AraTablo(const AraTablo &) = delete;
    AraTablo &operator=(const AraTablo &) = delete;

    // Rows of the list of new rows (`yeni`) or of changed rows, in the answer's order; a key
    // that is no column is left out, as the table's own writes do. Throws VeritabaniHatasi.
    void ekle(const QList<QVariantMap> &satirlar, bool yeni);

    // Inside the caller's unit of work, as if the rows were written one by one when it runs:
    // each changed row over the rows its LOGICALREF holds (a later one over an earlier one),
    // then each new row whose key the table did not hold, in order, with only the columns it
    // brought. Throws VeritabaniHatasi.
    void uygula();

    // The same write in slices, each inside a unit of work of the caller's: the next rows, at
    // most `enFazla` of them; answers how many were taken. Called until bitti(), the slices
    // write what uygula() writes, "held" meaning held when tutulanlariBelirle() ran (before
    // the first new row otherwise). Throws VeritabaniHatasi.
    qint64 dilimYaz(qint64 enFazla);
    bool bitti() const { return m_parca >= m_parcalar.size() * 2; }
    // Rows dilimYaz has yet to take.
    qint64 kalan() const;
    // Notes which keys of the new rows the table holds now; writes only this connection's
    // temporary tables, so it needs no writer lock. Throws VeritabaniHatasi.
    void tutulanlariBelirle();
    // From now on each slice keeps what it writes over and where it inserts, so that
    // geriAl() can put the table back as it was before the first slice. Throws VeritabaniHatasi.
    void geriAlmayiKur();
    // Inside the caller's unit of work: the rows the slices inserted go, the rows they wrote
    // over get their old values back. Throws VeritabaniHatasi.
    void geriAl();

private:
    // Rows that follow each other in one list with the same columns: written by one statement.
    struct Parca
    {
        qint64 ilk;
        qint64 son;
        bool yeni;
        std::vector<int> kolonlar;
        bool anahtarTekrar = false; // a key came twice in it: the last row of a key counts
    };

    // The staging insert of one set of columns, on the connection's own handle: bound by
    // position straight into SQLite, as Qt's binding builds a name and a hash entry per value.
    struct Ekleme
    {
        sqlite3_stmt *komut = nullptr;
        ~Ekleme();
    };

    sqlite3_stmt *ekleme(const std::vector<int> &kolonlar);
    QString dilimMetni(const Parca &p) const;
    qint64 enBuyukRowid() const;

    QSqlDatabase m_db;
    QString m_tablo;
    QString m_ara; // temp.<name>
    QString m_tutulan; // the keys held before the write, made when it runs
    QStringList m_kolonlar;
    QHash<QString, int> m_kolonIndeksi;
    std::vector<std::pair<QString, int>> m_konumlar; // per place in a row, its last key and column
    sqlite3 *m_sq = nullptr;
    QHash<QByteArray, std::shared_ptr<Ekleme>> m_eklemeler;
    std::vector<Parca> m_parcalar;
    QSet<qint64> m_parcaAnahtarlari;
    qint64 m_sira = 0;
    // Where the write stands: part number m_parca % size of the changed rows' pass (the first
    // size) or of the new rows' (the second), from row m_konum on.
    size_t m_parca = 0;
    qint64 m_konum = 0;
    bool m_tutulanHazir = false;
    // the statement of the part being written, prepared once for all its slices
    std::unique_ptr<QSqlQuery> m_dilim;
    size_t m_dilimParcasi = 0;
    // with geriAlmayiKur: the old rows (temp.<name>, by rowid) and the inserted rowid ranges
    QString m_eski;
    std::unique_ptr<QSqlQuery> m_eskiyiSakla;
    std::vector<std::pair<qint64, qint64>> m_eklenenler;
};

// The temporary tables' writes of this thread's connection as one transaction of their own
// where none is open, so that each row is not a commit of its own; inside an open one they are
// part of it. Rolled back unless ended with bitir().
class GeciciIslem
{
public:
    explicit GeciciIslem(const QSqlDatabase &db);
    ~GeciciIslem();
    GeciciIslem(const GeciciIslem &) = delete;
    GeciciIslem &operator=(const GeciciIslem &) = delete;

    void bitir();

private:
    QSqlDatabase m_db;
    bool m_acik = false;
};
