#pragma once

#include "KavKayit.h"

class M_USER : public KavKayitSablonu<M_USER>
{
public:
    static const KayitTanimi &tanim();
};
