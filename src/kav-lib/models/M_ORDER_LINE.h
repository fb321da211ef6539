/*
 * Ties the record class to its own table definition, with the inherited fromJson left usable.
 */
#pragma once

#include "KavKayit.h"

class M_ORDER_LINE : public KavKayitSablonu<M_ORDER_LINE>
{
public:
    static const KayitTanimi &tanim();
};
