/*
 * Ties the cylinder identity card to its definition, keeping the inherited fromJson.
 */
#pragma once

#include "KavKayit.h"

class M_TUP_KIMLIK_KARTI : public KavKayitSablonu<M_TUP_KIMLIK_KARTI>
{
public:
    static const KayitTanimi &tanim();
};
