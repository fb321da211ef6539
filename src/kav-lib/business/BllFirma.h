#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllFirma : public BaseRepository
{
public:
    BllFirma() : BaseRepository(QStringLiteral("M_FIRMA")) { }

    QCoro::Task<void> syncFirma(bool showLoading = false);
    void firmaBilgileriAyarla();
    // GET "/Firma/GetServiceVersion".
    QCoro::Task<IslemSonucu> getServiceVersion();
};
