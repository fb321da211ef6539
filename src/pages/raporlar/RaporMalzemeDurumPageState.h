#pragma once

#include "RaporSayfasiBack.h"

// The state figures of every item as the service works them out, with the inventory value's total.
class RaporMalzemeDurumPageState : public RaporSayfasiBack
{
public:
    RaporMalzemeDurumPageState();

    static KwCells sutunlar();
    // The stock movement report of the row's item; nothing for a row without a code.
    static std::optional<QVariantMap> hareketArgumanlari(const QVariantMap &satir);
};
