/*
 * Ties the item record to its column list through KavKayitSablonu.
 */
#pragma once

#include "KavKayit.h"

class M_ITEMS : public KavKayitSablonu<M_ITEMS>
{
public:
    static const KayitTanimi &tanim();
};
