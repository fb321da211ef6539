#pragma once

#include "KavKayit.h"

class M_CLIENT_GEOPOS : public KavKayitSablonu<M_CLIENT_GEOPOS>
{
public:
    static const KayitTanimi &tanim();
    // Stored rows are read as maps.
    static M_CLIENT_GEOPOS fromJson(const QVariantMap &) = delete;
};
