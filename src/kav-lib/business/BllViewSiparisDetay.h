#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <QList>
#include <QVariant>
#include <qcoro/qcorotask.h>

class QObject;

// The pending lines of one customer, in the order they were read.
struct BekleyenFis
{
    QVariant cariRef;
    QList<QVariantMap> satirlar;
};

// Document lines joined with customer, item, unit and image, over VW_ORDER_LINE.
class BllViewSiparisDetay : public BaseRepository
{
public:
    BllViewSiparisDetay() : BaseRepository(QStringLiteral("VW_ORDER_LINE")) { }

    // Made again when the stored definition differs, so a changed one takes effect at the
    // next start; a current one is left as it is.
    void createOrderLineView();

    // Lines not attached to a saved document (ORDFICHEREF -1), per customer, customers
    // in the order of their first line.
    QList<BekleyenFis> bekleyenFisler() const;
};
