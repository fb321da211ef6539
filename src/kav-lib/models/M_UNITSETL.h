#pragma once

#include "KavKayit.h"

class M_UNITSETL : public KavKayitSablonu<M_UNITSETL>
{
public:
    static const KayitTanimi &tanim();
    // Stored rows are read as maps.
    static M_UNITSETL fromJson(const QVariantMap &) = delete;
};
