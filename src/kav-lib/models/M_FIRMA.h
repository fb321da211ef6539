/*
 * Ties the company record to its column list through KavKayitSablonu.
 */
#pragma once

#include "KavKayit.h"

class M_FIRMA : public KavKayitSablonu<M_FIRMA>
{
public:
    static const KayitTanimi &tanim();
};
