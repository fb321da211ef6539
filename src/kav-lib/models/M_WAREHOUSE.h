#pragma once

#include "KayitTanimi.h"

// Rows of M_WAREHOUSE are written and read as maps; the class gives the create text only.
class M_WAREHOUSE
{
public:
    static const KayitTanimi &tanim();
    static QString TableQuery() { return tanim().tableQuery(); }
};
