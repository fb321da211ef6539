#pragma once

#include "KayitTanimi.h"

// Rows of M_VW_ITEMS_HS_TEMP are written and read as maps; the class gives the create text only.
class M_ITEMS_HS
{
public:
    static const KayitTanimi &tanim();
    static QString TableQuery() { return tanim().tableQuery(); }
};
