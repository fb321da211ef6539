#pragma once

#include "KavKayit.h"

class M_LOG : public KavKayitSablonu<M_LOG>
{
public:
    static const KayitTanimi &tanim();
    // Stored rows are read as maps.
    static M_LOG fromJson(const QVariantMap &) = delete;
};
