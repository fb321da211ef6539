#pragma once

#include "DenetimLogRaporuBack.h"

// The records of changed slips; the search text is kept but not sent.
class RaporDegistirilenFislerPageState : public DenetimLogRaporuBack
{
public:
    explicit RaporDegistirilenFislerPageState(const KavTarih &simdi = KavTarih::simdi());
    QCoro::Task<bool> raporGetir() { return RaporSayfasiBack::raporGetir(); }
    KavHttp::Form form() const override;
    static KwCells sutunlar();
};
