#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// Document headers joined with their customer, over the view VW_ORDER_FICHE.
class BllViewSiparisBaslik : public BaseRepository
{
public:
    BllViewSiparisBaslik() : BaseRepository(QStringLiteral("VW_ORDER_FICHE")) { }

    // drop: make the view again from its current definition; otherwise an existing one stays
    // unless it was made from another definition.
    void createOrderFicheView(bool drop);
};
