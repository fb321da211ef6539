/*
 * Turns a finished delivery slip into a nested map for output. The customer and each detail row
 * are converted by their own toJson, and the slip's own values are copied without any calculation.
 */
#include "MalTeslimFisi.h"

#include <QVariantList>

namespace {
// Keeps unset and empty apart: an unset list becomes a null value, a set list without entries an
// empty array.
QVariant metinler(const std::optional<QStringList> &l)
{
    return l ? QVariant(QVariantList(l->cbegin(), l->cend())) : QVariant();
}
} // namespace

QVariantMap MalTeslimFisi::toJson() const
{
    // Stays null when Detaylar is unset; a set but empty Detaylar gives an empty array instead.
    QVariant detay;
    if (Detaylar) {
        QVariantList l;
        for (const MalTeslimFisiDetay &d : *Detaylar)
            l << d.toJson();
        detay = l;
    }
    // Every key is written even without a value. Tarih is null both when unset and when gecerli()
    // is false.
    return {
        { QStringLiteral("Tarih"), Tarih && Tarih->gecerli() ? QVariant(Tarih->yaz()) : QVariant() },
        { QStringLiteral("FisNo"), FisNo },
        { QStringLiteral("CariKart"), CariKart.toJson() },
        { QStringLiteral("TEGazMiktar"), TEGazMiktar },
        { QStringLiteral("TAGazMiktar"), TAGazMiktar },
        { QStringLiteral("TASeriNoArray"), metinler(TASeriNoArray) },
        { QStringLiteral("TATupMiktar"), TATupMiktar },
        { QStringLiteral("TADTupMiktar"), TADTupMiktar },
        { QStringLiteral("TABTupMiktar"), TABTupMiktar },
        { QStringLiteral("TESeriNoArray"), metinler(TESeriNoArray) },
        { QStringLiteral("TETupMiktar"), TETupMiktar },
        { QStringLiteral("TEDTupMiktar"), TEDTupMiktar },
        { QStringLiteral("TEBTupMiktar"), TEBTupMiktar },
        { QStringLiteral("CikisAmbari"), CikisAmbari },
        { QStringLiteral("GirisAmbari"), GirisAmbari },
        { QStringLiteral("Detaylar"), detay },
    };
}
