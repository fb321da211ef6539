#pragma once

#include "KayitTanimi.h"

// Rows of M_BANK are written and read as maps; the class gives the create text only.
class M_BANK
{
public:
    static const KayitTanimi &tanim();
    static QString TableQuery() { return tanim().tableQuery(); }
};
