#pragma once

#include "KayitTanimi.h"

// Rows of M_CLCARD_ROUTE_COMPLETE are written and read as maps; the class gives the create text only.
class M_CLCARD_ROUTE_COMPLETE
{
public:
    static const KayitTanimi &tanim();
    static QString TableQuery() { return tanim().tableQuery(); }
};
