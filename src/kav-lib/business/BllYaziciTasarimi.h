#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"
#include "KavHttp.h"

#include <qcoro/qcorotask.h>

class QObject;

// Print designs over M_PRINT_DESIGN: one row holding the service's design list as JSON text.
class BllYaziciTasarimi : public BaseRepository
{
public:
    BllYaziciTasarimi() : BaseRepository(QStringLiteral("M_PRINT_DESIGN")) { }

    // A failed call keeps the stored designs.
    QCoro::Task<void> syncYaziciTasarimi(bool showLoading = false);

private:
    KavHttp m_http;
};
