#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// Collections and payments joined with their bank account and customer, over VW_COLLECTION.
class BllViewTahsilat : public BaseRepository
{
public:
    BllViewTahsilat() : BaseRepository(QStringLiteral("VW_COLLECTION")) { }

    // drop: make the view again from its current definition; otherwise an existing one stays.
    void createTahsilatView(bool drop);
};
