/*
 * Ties the item price record to its column list through KavKayitSablonu.
 */
#pragma once

#include "KavKayit.h"

class M_ITEM_PRICE_LIST : public KavKayitSablonu<M_ITEM_PRICE_LIST>
{
public:
    static const KayitTanimi &tanim();
};
