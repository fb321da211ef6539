#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllSbtTupHareket : public BaseRepository
{
public:
    BllSbtTupHareket() : BaseRepository(QStringLiteral("M_SBT_TUP_HAREKET")) { }

    QCoro::Task<void> syncTupHareketleri();
};
