#pragma once

#include "RaporSayfasiBack.h"

// The sales movement lines the service analyses; no filter but the search text, no totals.
class RaporSatisAnalizPageState : public RaporSayfasiBack
{
public:
    RaporSatisAnalizPageState();

    static KwCells sutunlar();
};
