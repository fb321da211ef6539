#pragma once

#include "KavKayit.h"

class M_DOC_NUMBER : public KavKayitSablonu<M_DOC_NUMBER>
{
public:
    static const KayitTanimi &tanim();
};
