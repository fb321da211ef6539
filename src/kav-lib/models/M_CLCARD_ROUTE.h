#pragma once

#include "KayitTanimi.h"

#include <QVariantMap>

#include <QList>

// Rows of M_CLCARD_ROUTE are written and read as maps; the class gives the create text only.
class M_CLCARD_ROUTE
{
public:
    static const KayitTanimi &tanim();
    static QString TableQuery() { return tanim().tableQuery(); }

    // The route entries for the map page, as JSON text: each row's JsonData object with ID,
    // RotaID, CariID and CariUnvan set from the row; rows without JsonData are left out.
    static QString haritaListesi(const QList<QVariantMap> &satirlar);
};
