#pragma once

#include "BaseRepository.h"
#include "KavHttp.h"

#include <qcoro/qcorotask.h>

// Downloads that replace a whole table by the service's list.
namespace TamIndirme {

// The answer's list of rows; throws KayitOkumaHatasi when it is not a list of rows.
QList<QVariantMap> satirlar(const QVariant &sonucJson);

// GET path; on an accepted result the rows replace the table in one transaction. A
// failed call or a payload of the wrong kind (which throws) leaves the old rows.
QCoro::Task<void> listeIndir(KavHttp &http, const BaseRepository &depo, QString path, bool showLoading,
    bool sadeceBasari = false);

} // namespace TamIndirme
