/*
 * Ties the currency record to its column list through KavKayitSablonu.
 */
#pragma once

#include "KavKayit.h"

class M_CURRENCY_TYPE : public KavKayitSablonu<M_CURRENCY_TYPE>
{
public:
    static const KayitTanimi &tanim();
};
