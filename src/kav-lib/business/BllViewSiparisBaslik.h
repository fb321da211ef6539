#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllViewSiparisBaslik : public BaseRepository
{
public:
    BllViewSiparisBaslik() : BaseRepository(QStringLiteral("VW_ORDER_FICHE")) { }

    void createOrderFicheView(bool drop);
};
