#pragma once

#include "KayitTanimi.h"

// Rows of M_TUP_GAZ_KULLANIM are written and read as maps; the class gives the create text only.
class M_TUP_GAZ_KULLANIM
{
public:
    static const KayitTanimi &tanim();
    static QString TableQuery() { return tanim().tableQuery(); }
};
