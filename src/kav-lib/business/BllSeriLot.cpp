/*
 * Turns the serial/lot text of a document line into records, and such records into display text.
 */
#include "BllSeriLot.h"

QList<M_SERILOT_BELGE> BllSeriLot::belgeIcinSeriLotListesiOlustur(const QVariant &seriLotJson)
{
    const QString metin = seriLotJson.toString();
    // Null and whitespace-only values are parsed as "[]"; other input goes on unchanged.
    return M_SERILOT_BELGE::listeOku(metin.trimmed().isEmpty() ? QVariant(QStringLiteral("[]")) : seriLotJson);
}

QString BllSeriLot::belgeDetaySerilotString(const QList<M_SERILOT_BELGE> &liste)
{
    return liste.isEmpty() ? QString() : M_SERILOT_BELGE::gosterim(liste);
}
