/*
 * Declares a record type whose columns come from the definition that tanim returns.
 */
#pragma once

#include "KavKayit.h"

class M_BANK_ACC : public KavKayitSablonu<M_BANK_ACC>
{
public:
    static const KayitTanimi &tanim();
};
