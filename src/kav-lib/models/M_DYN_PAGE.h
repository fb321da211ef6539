#pragma once

#include "KayitTanimi.h"

// Rows of M_DYN_PAGE are written and read as maps; the class gives the create text only.
class M_DYN_PAGE
{
public:
    static const KayitTanimi &tanim();
    static QString TableQuery() { return tanim().tableQuery(); }
};
