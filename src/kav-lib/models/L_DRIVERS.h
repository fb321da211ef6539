#pragma once

#include "KavKayit.h"

// A driver with the vehicle; the chosen drivers travel in a header's DRIVERS_JSON.
class L_DRIVERS : public KavKayitSablonu<L_DRIVERS>
{
public:
    static const KayitTanimi &tanim();
};
