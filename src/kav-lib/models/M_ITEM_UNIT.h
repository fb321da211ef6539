#pragma once

#include "KavKayit.h"

class M_ITEM_UNIT : public KavKayitSablonu<M_ITEM_UNIT>
{
public:
    static const KayitTanimi &tanim();
    // Stored rows are read as maps.
    static M_ITEM_UNIT fromJson(const QVariantMap &) = delete;
};
