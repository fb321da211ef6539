#pragma once

#include "KavKayit.h"

class M_CLCARD : public KavKayitSablonu<M_CLCARD>
{
public:
    static const KayitTanimi &tanim();
};
