#pragma once

#include "KavKayit.h"

class M_PAGE : public KavKayitSablonu<M_PAGE>
{
public:
    static const KayitTanimi &tanim();
    // Stored rows are read as maps.
    static M_PAGE fromJson(const QVariantMap &) = delete;
};
