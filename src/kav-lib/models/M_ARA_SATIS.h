#pragma once

#include "KavKayit.h"

class M_ARA_SATIS : public KavKayitSablonu<M_ARA_SATIS>
{
public:
    static const KayitTanimi &tanim();

    // The parked sale's lines from its row's DETAYLAR_JSON; empty for NULL or a text that
    // is not a JSON array.
    static QList<QVariantMap> detaylar(const QVariantMap &satir);
    // Whether the parked sale is a return. It is kept in the row's SPEC_FIELD1, so a sale
    // resumed after a restart is saved as what it was rung up as.
    static bool iadeMi(const QVariantMap &satir);
    static void iadeYaz(QVariantMap &satir, bool iade);
    // Stored rows are read as maps.
    static M_ARA_SATIS fromJson(const QVariantMap &) = delete;
    // The table's create text is fixed with the table list.
    static QString TableQuery() = delete;
};
