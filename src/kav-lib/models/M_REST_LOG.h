#pragma once

#include "KavKayit.h"

class M_REST_LOG : public KavKayitSablonu<M_REST_LOG>
{
public:
    static const KayitTanimi &tanim();
    // Stored rows are read as maps.
    static M_REST_LOG fromJson(const QVariantMap &) = delete;
};
