#pragma once

#include "KayitTanimi.h"

// Rows of M_SABIT are written and read as maps; the class gives the create text only.
class M_SABIT
{
public:
    static const KayitTanimi &tanim();
    static QString TableQuery() { return tanim().tableQuery(); }
};
