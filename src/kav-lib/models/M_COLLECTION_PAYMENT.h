#pragma once

#include "KavKayit.h"

class M_COLLECTION_PAYMENT : public KavKayitSablonu<M_COLLECTION_PAYMENT>
{
public:
    static const KayitTanimi &tanim();
    // Stored rows are read as maps.
    static M_COLLECTION_PAYMENT fromJson(const QVariantMap &) = delete;
};
