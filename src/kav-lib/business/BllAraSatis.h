#pragma once

#include "BaseRepository.h"

// The parked retail sales over M_ARASATIS. Their lines stay pending rows of M_ORDER_LINE;
// DETAYLAR_JSON and GENEL_TOPLAM are a copy of them for the list of parked sales.
class BllAraSatis : public BaseRepository
{
public:
    BllAraSatis() : BaseRepository(QStringLiteral("M_ARASATIS")) { }
};
