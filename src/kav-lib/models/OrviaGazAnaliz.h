#pragma once

#include "KavKayit.h"

// One gas analysis of the filling plant; the values are texts as typed.
class OrviaGazAnaliz : public KavKayitSablonu<OrviaGazAnaliz>
{
public:
    static const KayitTanimi &tanim();
};
