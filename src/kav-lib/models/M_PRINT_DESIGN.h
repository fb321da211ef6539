#pragma once

#include "KavKayit.h"

class M_PRINT_DESIGN : public KavKayitSablonu<M_PRINT_DESIGN>
{
public:
    static const KayitTanimi &tanim();
    // Stored rows are read as maps.
    static M_PRINT_DESIGN fromJson(const QVariantMap &) = delete;
};
