#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllViewSiparisDetay : public BaseRepository
{
public:
    BllViewSiparisDetay() : BaseRepository(QStringLiteral("VW_ORDER_LINE")) { }

    void createOrderLineView();
};
