#pragma once

#include "IslemSonucu.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <exception>
#include <functional>

class QIODevice;

// The reader of an answer too large to hold: the body is read as it streams and the rows of
// the lists the caller names are handed over a group at a time, never the whole answer.
namespace AkisliOkuyucu {

// Rows of one list are handed over this many at a time, fewer when they are wide.
inline constexpr int satirGrubu = 1000;
inline constexpr int grupDegerSiniri = 50000;

// A list of the answer's SonucJSON object, by its name.
struct Liste
{
    QString ad;
    bool bosOlabilir = false; // missing or null inside the object reads as empty, not as the wrong shape
};

// A group of rows of list number `liste`: `onceki` rows of it came before, and `yuzde` of the
// body was read (-1 when its size is unknown). Throws KayitOkumaHatasi for a row of the wrong
// shape; any other exception is a failed write. Either way nothing more is handed over.
using Grup = std::function<void(int liste, QList<QVariantMap> &satirlar, qsizetype onceki, int yuzde)>;

// What the read found.
struct Sonuc
{
    IslemSonucu zarf; // Sonuc and SonucMesaji; no payload
    QString bozuk; // not JSON, or an envelope that is none, or stopped by a reset: the call failed
    QString bicimHatasi; // the first list or row of the wrong shape
    std::exception_ptr yazmaHatasi;
};

// Reads the body to its end (a refused answer is no error, so its code is read on after a
// failure) and stops at the next group once the generation `nesil` of the writes is over
// (VeritabaniBaglantisi::nesliBitir). Values are those KavJson reads: integers apart from
// reals, null as an invalid variant.
Sonuc oku(QIODevice &govde, const QList<Liste> &listeler, quint64 nesil, const Grup &grup);

} // namespace AkisliOkuyucu
