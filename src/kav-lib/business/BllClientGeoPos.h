#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllClientGeoPos : public BaseRepository
{
public:
    BllClientGeoPos() : BaseRepository(QStringLiteral("M_CLIENT_GEOPOS")) { }

    QCoro::Task<void> sunucuyaGonder();
};
