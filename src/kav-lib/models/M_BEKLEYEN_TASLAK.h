#pragma once

#include "KavKayit.h"

// A draft of pending lines whose owner is keyed by an outside number (BekleyenSatirlar): its
// kind, the number, and a note kept beside it.
class M_BEKLEYEN_TASLAK : public KavKayitSablonu<M_BEKLEYEN_TASLAK>
{
public:
    static const KayitTanimi &tanim();
    // Stored rows are read as maps.
    static M_BEKLEYEN_TASLAK fromJson(const QVariantMap &) = delete;
};
