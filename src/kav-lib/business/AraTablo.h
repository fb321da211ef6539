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

// The rows a download brings for one table keyed by LOGICALREF, held in a temporary table of
// this thread's connection while the answer is read and checked. The table itself is written
// only once the whole answer was taken, in one unit of work: until then no writer lock
// is held, so the screens' saves do not wait for the reading. Dropped when destroyed.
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
    void uygula() const;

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

    QSqlQuery &ekleme(const std::vector<int> &kolonlar);

    QSqlDatabase m_db;
    QString m_tablo;
    QString m_ara; // temp.<name>
    QString m_tutulan; // the keys held before the write, made when it runs
    QStringList m_kolonlar;
    QHash<QString, int> m_kolonIndeksi;
    std::vector<std::pair<QString, int>> m_konumlar; // per place in a row, its last key and column
    QHash<QByteArray, std::shared_ptr<QSqlQuery>> m_eklemeler;
    std::vector<Parca> m_parcalar;
    QSet<qint64> m_parcaAnahtarlari;
    qint64 m_sira = 0;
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
