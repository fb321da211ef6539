#pragma once

#include "ArtimliIndirme.h"
#include "BaseRepository.h"
#include "KavHttp.h"

#include <functional>
#include <qcoro/qcorotask.h>

class KayitTanimi;

// Downloads that replace a whole table by the service's list.
namespace TamIndirme {

// The answer's list of rows; throws KayitOkumaHatasi when it is not a list of rows.
QList<QVariantMap> satirlar(const QVariant &sonucJson);
// The same, and every row must also read cleanly as a record of `tanim`: a download is
// checked whole before its first write, so one bad row keeps every stored row.
QList<QVariantMap> satirlar(const QVariant &sonucJson, const KayitTanimi &tanim);

// Throws KayitOkumaHatasi naming the first row that does not read as a record of `tanim`;
// rows are numbered from `oncekiSatir` + 1 (a list read in parts).
void okunabilir(const QList<QVariantMap> &satirlar, const KayitTanimi &tanim, qsizetype oncekiSatir = 0);

// One table an answer refills, and the rows it holds afterwards.
struct Doldurma
{
    QString tablo;
    QList<QVariantMap> satirlar;
};

// Reads the payload of an accepted answer into the tables it refills, throwing
// KayitOkumaHatasi when it is of the wrong shape. Runs on a worker: it may read only what
// it was given, never what the screens' thread changes.
using Okuyucu = std::function<QList<Doldurma>(const QVariant &sonucJson)>;

// The payload as the list of rows of `tablo`, each read as a record of `tanim`.
Okuyucu tekTablo(const QString &tablo, const KayitTanimi &tanim);

struct Cagri
{
    QByteArray method = "GET";
    QString path;
    KavHttp::Form form; // the POST's fields
    bool showLoading = false;
    bool sadeceBasari = false; // only code 1 refills; another accepted code keeps the rows
};

// Calls the service; the body goes to a temporary file, and a worker with a connection of
// its own reads it, reads the payload with `okuyucu` and refills every table in one unit of
// work, so the screens go on meanwhile and the module's rows show under IndirmeIlerlemesi.
// Answers true once the tables are refilled; false when the call failed, the service
// refused or a reset or clear of the data stopped it at a group (nothing kept). Throws
// KayitOkumaHatasi for a payload of the wrong shape, found before anything is deleted, and
// VeritabaniHatasi for a failed write, undone whole.
QCoro::Task<bool> arkadaDoldur(KavHttp &http, Cagri cagri, Okuyucu okuyucu, ArtimliIndirme::Modul modul = {});

// What a refill came to: whether the tables were refilled and, when they were not, the
// answer that stopped it (the service's code and text, or the client's failure) for the
// screen that tells the user why.
struct Doldurus
{
    bool yazildi = false;
    IslemSonucu cevap;
};
// arkadaDoldur, with the answer.
QCoro::Task<Doldurus> arkadaDoldurCevapli(KavHttp &http, Cagri cagri, Okuyucu okuyucu, ArtimliIndirme::Modul modul = {});

// GET path; on an accepted result the rows replace the table in one transaction. A
// failed call or a payload of the wrong kind (which throws) leaves the old rows. True when
// the rows were written, with the answer that stopped it otherwise.
QCoro::Task<Doldurus> listeIndir(KavHttp &http, const BaseRepository &depo, const KayitTanimi &tanim, QString path,
    bool showLoading, bool sadeceBasari = false, ArtimliIndirme::Modul modul = {});

} // namespace TamIndirme
