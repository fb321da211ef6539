/*
 * Ties the shipping address record to its table definition, keeping the inherited fromJson.
 */
#pragma once

#include "KavKayit.h"

class M_SHIPINFO : public KavKayitSablonu<M_SHIPINFO>
{
public:
    static const KayitTanimi &tanim();
};
