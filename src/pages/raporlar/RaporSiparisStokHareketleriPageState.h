#pragma once

#include "RaporSayfasiBack.h"

// How much of each item is on order for one salesman or all (-1): the ordered, shipped and
// pending quantities of the order lines, added up per item.
class RaporSiparisStokHareketleriPageState : public RaporSayfasiBack
{
public:
    explicit RaporSiparisStokHareketleriPageState(qint64 salesmanRef);

    const qint64 salesmanRef;

    KavHttp::Form form() const override;

    // One row per item code in the order first met (rows without a code make one group):
    // the first row's fields with the three quantities summed, kept as numbers (the export
    // writes numbers).
    static QList<QVariantMap> grupla(const QList<QVariantMap> &satirlar);
    // A summed quantity as the program shows every quantity: 5,5 and 12, never 5.5 or 12.0.
    static QString miktarMetni(double d);
    static KwCells sutunlar();
    // What the kind column shows: "Alış" for a purchase order (2), "Satış" for any other.
    static QString fisTuru(const QVariant &trCode);

protected:
    void satirlarAlindi() override { satirlar = grupla(satirlar); }
};
