#pragma once

#include "BaseRepository.h"
#include "KavHttp.h"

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

// GET path; on an accepted result the rows replace the table in one transaction. A
// failed call or a payload of the wrong kind (which throws) leaves the old rows.
QCoro::Task<void> listeIndir(KavHttp &http, const BaseRepository &depo, const KayitTanimi &tanim, QString path,
    bool showLoading, bool sadeceBasari = false);

} // namespace TamIndirme
