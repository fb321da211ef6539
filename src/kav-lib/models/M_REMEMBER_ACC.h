#pragma once

#include "KavKayit.h"

class M_REMEMBER_ACC : public KavKayitSablonu<M_REMEMBER_ACC>
{
public:
    static const KayitTanimi &tanim();
    // Stored rows are read as maps.
    static M_REMEMBER_ACC fromJson(const QVariantMap &) = delete;
};
