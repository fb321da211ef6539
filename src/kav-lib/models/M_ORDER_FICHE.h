#pragma once

#include "KavKayit.h"

class M_ORDER_FICHE : public KavKayitSablonu<M_ORDER_FICHE>
{
public:
    static const KayitTanimi &tanim();
};
