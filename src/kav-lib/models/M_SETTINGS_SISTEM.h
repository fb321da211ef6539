#pragma once

#include "KavKayit.h"

class M_SETTINGS_SISTEM : public KavKayitSablonu<M_SETTINGS_SISTEM>
{
public:
    static const KayitTanimi &tanim();
    // Stored rows are read as maps.
    static M_SETTINGS_SISTEM fromJson(const QVariantMap &) = delete;
};
