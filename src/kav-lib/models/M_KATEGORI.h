#pragma once

#include "KavKayit.h"

class M_KATEGORI : public KavKayitSablonu<M_KATEGORI>
{
public:
    static const KayitTanimi &tanim();
    // Stored rows are read as maps.
    static M_KATEGORI fromJson(const QVariantMap &) = delete;
};
