#pragma once

#include "KavKayit.h"

#include <QList>
#include <optional>

class M_ORDER_FICHE : public KavKayitSablonu<M_ORDER_FICHE>
{
public:
    static const KayitTanimi &tanim();

    // Points the document's pending lines at this saved header: the lines under bekleyenId
    // for the header's customer (or musteriRef, the retail customer) and the parked sale
    // araSatisId take ORDFICHEREF = PK_ID, the header's TRCURR and TRRATE, and its PAYDEFREF
    // when that is 1 or more.
    void satirlariBagla(
        qint64 bekleyenId, qint64 araSatisId = -1, std::optional<qint64> musteriRef = std::nullopt) const;
    // Only the given pending lines (PK_ID) under bekleyenId of the customer.
    void satirlariBagla(const QList<qint64> &satirPkIdleri, qint64 bekleyenId,
        std::optional<qint64> musteriRef = std::nullopt) const;
    // Material slips: the lines pending under -98 with the slip's TRCODE.
    void malzemeSatirlariniBagla() const;
};
