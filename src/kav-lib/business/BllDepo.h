#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllDepo : public BaseRepository
{
public:
    BllDepo() : BaseRepository(QStringLiteral("M_WAREHOUSE")) { }

    QCoro::Task<void> syncDepolar(bool showLoading = false);
};
