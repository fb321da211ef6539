/*
 * Turns one slip row into a map under the same names as its fields. MalTeslimFisi::toJson calls it
 * for each row and keeps their order.
 */
#include "MalTeslimFisiDetay.h"

#include <QVariantList>

QVariantMap MalTeslimFisiDetay::toJson() const
{
    // No amount is derived here: TETupMiktar, TEDTupMiktar and TEBTupMiktar are written
    // separately, so whoever fills the row must make them agree. The serial number lists are
    // plain, not optional, so a row without numbers gives an empty array where the slip's own
    // lists may give null.
    return {
        { QStringLiteral("TupStokAdi"), TupStokAdi },
        { QStringLiteral("TupStokKodu"), TupStokKodu },
        { QStringLiteral("GazStokAdi"), GazStokAdi },
        { QStringLiteral("TEGazBirimAdi"), TEGazBirimAdi },
        { QStringLiteral("TAGazBirimAdi"), TAGazBirimAdi },
        { QStringLiteral("BirimAdi"), BirimAdi },
        { QStringLiteral("Cins"), Cins },
        { QStringLiteral("TupSahibi"), TupSahibi },
        { QStringLiteral("TESeriNoArray"), QVariantList(TESeriNoArray.cbegin(), TESeriNoArray.cend()) },
        { QStringLiteral("TASeriNoArray"), QVariantList(TASeriNoArray.cbegin(), TASeriNoArray.cend()) },
        { QStringLiteral("Miktar"), Miktar },
        { QStringLiteral("GazMiktar"), GazMiktar },
        { QStringLiteral("TEGazMiktar"), TEGazMiktar },
        { QStringLiteral("TAGazMiktar"), TAGazMiktar },
        { QStringLiteral("TATupMiktar"), TATupMiktar },
        { QStringLiteral("TADTupMiktar"), TADTupMiktar },
        { QStringLiteral("TABTupMiktar"), TABTupMiktar },
        { QStringLiteral("TETupMiktar"), TETupMiktar },
        { QStringLiteral("TEDTupMiktar"), TEDTupMiktar },
        { QStringLiteral("TEBTupMiktar"), TEBTupMiktar },
    };
}
