#pragma once

#include "AkisliOkuyucu.h"
#include "KavHttp.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <exception>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class BaseRepository;
class KayitTanimi;
class QIODevice;

// Shared steps of the downloads that merge changed and new rows by LOGICALREF and
// acknowledge both lists' keys.
namespace ArtimliIndirme {

// Held-key lookups bind one parameter per key; this stays well below SQLite's limit.
inline constexpr int anahtarGrubu = 500;

// The list `ad` of the answer's object; throws KayitOkumaHatasi when it is missing,
// not a list, or holds something other than rows.
QList<QVariantMap> liste(const QVariant &sonucJson, const QString &ad);
// The same, and every row must read cleanly as a record of `tanim`.
QList<QVariantMap> liste(const QVariant &sonucJson, const QString &ad, const KayitTanimi &tanim);

QList<qint64> anahtarlar(const QList<QVariantMap> &satirlar);

// The keys among `anahtarlar` that the repository's table holds, with no row limit.
QSet<qint64> tutulanlar(const BaseRepository &depo, const QList<qint64> &anahtarlar);

QList<QVariantMap> tutulmayanlar(const QList<QVariantMap> &satirlar, const QSet<qint64> &tutulan);

// "[1,2,3]" without spaces, "[]" for none.
QString anahtarMetni(const QList<qint64> &anahtarlar);
// The acknowledgement's form, each field the text of its keys, written on a worker: a
// large download's keys take the screens' thread a good part of a tenth of a second.
QCoro::Task<KavHttp::Form> onayFormu(QList<std::pair<QString, QList<qint64>>> alanlar);

// One table of a streamed merge: the names of its two lists in the answer's object, and
// every key each list carried, in its order, for the acknowledgement.
struct Tablo
{
    QString guncellenen; // changed rows: written over the held rows of their key
    QString yeni; // new rows: inserted unless their key is held
    const BaseRepository *depo = nullptr;
    const KayitTanimi *tanim = nullptr;
    QList<qint64> guncellenenAnahtarlar;
    QList<qint64> yeniAnahtarlar;
};

// Rows of one list are checked and written this many at a time, fewer when they are wide.
inline constexpr int satirGrubu = AkisliOkuyucu::satirGrubu;

// Rows read from the answer so far, rows written, and how much of the answer was read in
// percent; called on the thread that merges, after each group.
using Ilerleme = std::function<void(qint64 alinan, qint64 yazilan, int yuzde)>;

// The module a download is shown under while it runs (IndirmeIlerlemesi); none when empty.
struct Modul
{
    QString kod;
    QString ad;
};

// Calls the service ("GET" or "POST" with `form`) and merges the lists of the answer's
// object into their tables. The body is read as it arrives (from a temporary file where the
// merge cannot run on a worker), never held whole, and its rows kept in temporary tables
// (AraTablo) until all were read and checked and the transfer came whole; then the tables
// are written, the only step that holds the writer lock: in slices of a few milliseconds, each
// a unit of work of its own, so that a save made meanwhile waits for one slice at most ("held"
// means held when that write starts); inside a unit of work of the caller's, in it. A slice
// that fails takes the earlier ones back; a process killed between two slices leaves whole
// slices and acknowledged nothing: the service sends the rows again and the next download
// merges them as if none had been written. Answers the tables
// with their keys; nothing when the call failed or the service refused (nothing written).
// Throws KayitOkumaHatasi for an accepted answer of the wrong shape and VeritabaniHatasi
// for a failed write; either way nothing of the answer is kept.
QCoro::Task<std::optional<QList<Tablo>>> akisliBirlestir(
    KavHttp &http, QByteArray method, QString path, KavHttp::Form form, QList<Tablo> tablolar, Modul modul = {});

// What one body read through the merge found; the write of the tables is made only when it was
// whole, accepted and of the right shape (in the caller's transaction when one is open).
using AkisSonucu = AkisliOkuyucu::Sonuc;
AkisSonucu birlestir(QIODevice &govde, QList<Tablo> &tablolar);
// The same, stopping at the next group once the generation `nesil` of the writes is over
// (VeritabaniBaglantisi::nesliBitir): the answer then reads as failed.
AkisSonucu birlestir(QIODevice &govde, QList<Tablo> &tablolar, quint64 nesil, Ilerleme ilerleme = {});

} // namespace ArtimliIndirme
