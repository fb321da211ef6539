#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllSiparisBaslik : public BaseRepository
{
public:
    BllSiparisBaslik() : BaseRepository(QStringLiteral("M_ORDER_FICHE")) { }

    // kontrol: send the documents already sent instead of the unsent ones.
    QCoro::Task<void> siparisGonder(bool kontrol = false);
};
