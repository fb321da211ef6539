#pragma once

#include "KayitTanimi.h"

// Rows of M_SBT_TUP_HAREKET are written and read as maps; the class gives the create text only.
class M_SBT_TUP_HAREKET
{
public:
    static const KayitTanimi &tanim();
    static QString TableQuery() { return tanim().tableQuery(); }
};
