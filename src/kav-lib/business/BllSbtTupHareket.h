#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"
#include "KavHttp.h"

#include <qcoro/qcorotask.h>

class QObject;

// The fixed cylinder movement types over M_SBT_TUP_HAREKET, written only by their download.
class BllSbtTupHareket : public BaseRepository
{
public:
    BllSbtTupHareket() : BaseRepository(QStringLiteral("M_SBT_TUP_HAREKET")) { }

    // Replaced whole by an accepted list; any other answer keeps the old types.
    QCoro::Task<void> syncTupHareketleri();

private:
    KavHttp m_http;
};
