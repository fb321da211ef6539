#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllSlsman : public BaseRepository
{
public:
    BllSlsman() : BaseRepository(QStringLiteral("M_SLSMAN")) { }

    QCoro::Task<void> syncSatisElemanlari(bool showLoading = false);
};
