#pragma once

#include "KavKayit.h"

class M_ARA_SATIS : public KavKayitSablonu<M_ARA_SATIS>
{
public:
    static const KayitTanimi &tanim();
    // Stored rows are read as maps.
    static M_ARA_SATIS fromJson(const QVariantMap &) = delete;
    // The table's create text is fixed with the table list.
    static QString TableQuery() = delete;
};
