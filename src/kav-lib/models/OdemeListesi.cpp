/*
 * Turns a payment into a map, nesting the bank account and giving null, not 0, for an unset
 * KASA_ID.
 */
#include "OdemeListesi.h"

QVariantMap OdemeListesi::toJson() const
{
    return {
        { QStringLiteral("ISLEM_TIPI"), ISLEM_TIPI },
        { QStringLiteral("TAHSILAT_ODEME_TIP"), TAHSILAT_ODEME_TIP },
        { QStringLiteral("BANKA_HESAP"), BANKA_HESAP.toJson() },
        { QStringLiteral("VERILEN_TUTAR"), VERILEN_TUTAR },
        { QStringLiteral("KASA_ID"), KASA_ID ? QVariant(*KASA_ID) : QVariant() },
    };
}
