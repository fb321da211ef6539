#pragma once

#include "DenetimLogRaporuBack.h"

// The rows of the ERP's system log.
class RaporSistemLogPageState : public DenetimLogRaporuBack
{
public:
    explicit RaporSistemLogPageState(const KavTarih &simdi = KavTarih::simdi());
    QCoro::Task<bool> sistemLogGetir() { return RaporSayfasiBack::raporGetir(); }
    KavHttp::Form form() const override;
    static KwCells sutunlar();
};
