#pragma once

#include "KavKayit.h"

class M_IMAGE : public KavKayitSablonu<M_IMAGE>
{
public:
    static const KayitTanimi &tanim();
    // Stored rows are read as maps.
    static M_IMAGE fromJson(const QVariantMap &) = delete;
};
