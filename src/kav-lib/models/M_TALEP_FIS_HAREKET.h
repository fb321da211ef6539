#pragma once

#include "KavKayit.h"

// One line of an ERP demand slip, exchanged with the service; it has no table.
class M_TALEP_FIS_HAREKET : public KavKayitSablonu<M_TALEP_FIS_HAREKET>
{
public:
    static const KayitTanimi &tanim();
};
