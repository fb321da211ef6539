#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllYaziciTasarimi : public BaseRepository
{
public:
    BllYaziciTasarimi() : BaseRepository(QStringLiteral("M_PRINT_DESIGN")) { }

    QCoro::Task<void> syncYaziciTasarimi(bool showLoading = false);
};
