#pragma once

#include "KavKayit.h"

#include <QList>

// One serial or lot number chosen for a document line, with the quantity to use. Lines
// keep their chosen numbers as a JSON array in SERI_LOT_JSON.
class M_SERILOT_BELGE : public KavKayitSablonu<M_SERILOT_BELGE>
{
public:
    static const KayitTanimi &tanim();

    // A line's SERI_LOT_JSON (NULL counts as an empty array). A text that is not a JSON
    // array, or any element that fails to read, gives an empty list.
    static QList<M_SERILOT_BELGE> listeOku(const QVariant &seriLotJson);
    static QString listeYaz(const QList<M_SERILOT_BELGE> &liste);
    // The SERI_LOT_CODE values joined with " - ".
    static QString gosterim(const QList<M_SERILOT_BELGE> &liste);
};
