#pragma once

#include "ArtimliIndirme.h"
#include "BaseRepository.h"
#include "KavHttp.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class KayitTanimi;

// Shared steps of the cylinder downloads, whose answers carry a list of new and a list
// of changed rows and are acknowledged by their ID values.
namespace TupIndirme {

// A list of rows, or nothing when the value is not one (or, with `tanim`, a row does not read).
std::optional<QList<QVariantMap>> satirListesi(const QVariant &deger, const KayitTanimi *tanim = nullptr);

// The rows without their local PK_ID, which only this database may give.
QList<QVariantMap> yerelAnahtarsiz(QList<QVariantMap> satirlar);

// The ID values as decimal text joined with ",", empty for none.
QString idMetni(const QList<QVariantMap> &satirlar);

// One incremental cylinder download: GET `yol`, whose object carries a list of new rows
// (`yeniAdi`) and one of changed rows (`guncellenenAdi`), either missing or null when empty,
// merged into `tablo` by the column `anahtar`.
struct Indirme
{
    QString yol;
    QString yeniAdi;
    QString guncellenenAdi;
    QString tablo;
    const KayitTanimi *tanim = nullptr;
    QString anahtar;
    ArtimliIndirme::Modul modul;
};

// The ID texts of both lists, for the acknowledgement.
struct Onay
{
    QString yeni;
    QString guncellenen;
};

// The answer goes to a temporary file and is read as it streams and checked on a worker;
// only an answer of code 1 whose every row reads is then, after `yazmadanOnce` on the
// caller's thread, written on a worker in one unit of work: the local rows whose key equals
// a new row's are deleted, the changed rows written over every row of their key, the new rows
// inserted. The module's rows show under IndirmeIlerlemesi meanwhile. Nothing when the call
// failed, the service refused, the answer was of the wrong shape (logged) or a reset or
// clear of the data stopped it: then no row was written.
QCoro::Task<std::optional<Onay>> indir(KavHttp &http, Indirme indirme, std::function<QCoro::Task<void>()> yazmadanOnce = {});

} // namespace TupIndirme
