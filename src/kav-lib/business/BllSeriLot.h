#pragma once

#include "M_SERILOT_BELGE.h"

#include <QList>
#include <QString>
#include <QVariant>

// The serial/lot assignment a document line keeps in SERI_LOT_JSON.
class BllSeriLot
{
public:
    // An empty or unreadable text gives an empty list.
    static QList<M_SERILOT_BELGE> belgeIcinSeriLotListesiOlustur(const QVariant &seriLotJson);
    // The codes joined with " - ", as the line list shows them under a line.
    static QString belgeDetaySerilotString(const QList<M_SERILOT_BELGE> &liste);
};
