/*
 * Ties the service record to its table definition and keeps the inherited fromJson.
 */
#pragma once

#include "KavKayit.h"

class M_SERVICE_INFO : public KavKayitSablonu<M_SERVICE_INFO>
{
public:
    static const KayitTanimi &tanim();
};
