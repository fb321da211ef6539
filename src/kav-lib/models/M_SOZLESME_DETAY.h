#pragma once

#include "KavKayit.h"

class M_SOZLESME_DETAY : public KavKayitSablonu<M_SOZLESME_DETAY>
{
public:
    static const KayitTanimi &tanim();
    // Stored rows are read as maps.
    static M_SOZLESME_DETAY fromJson(const QVariantMap &) = delete;
};
