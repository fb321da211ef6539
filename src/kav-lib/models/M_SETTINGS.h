#pragma once

#include "KavKayit.h"

class M_SETTINGS : public KavKayitSablonu<M_SETTINGS>
{
public:
    static const KayitTanimi &tanim();
    // Stored rows are read as maps.
    static M_SETTINGS fromJson(const QVariantMap &) = delete;
};
