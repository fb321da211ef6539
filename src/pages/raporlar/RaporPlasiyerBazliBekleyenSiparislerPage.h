#pragma once

#include "RaporPlasiyerBazliBekleyenSiparislerPageState.h"
#include "RaporSayfasi.h"

class QComboBox;

// The pending order lines of a salesman. Opened with a salesman reference (the day-end page)
// it offers no salesman choice; from the report menu it does.
class RaporPlasiyerBazliBekleyenSiparislerPage : public RaporSayfasi
{
    Q_OBJECT
public:
    RaporPlasiyerBazliBekleyenSiparislerPage(std::optional<qint64> salesmanRef = std::nullopt,
        std::optional<QList<qint64>> satisElemanIdList = std::nullopt, QWidget *parent = nullptr);

    RaporPlasiyerBazliBekleyenSiparislerPageState &state()
    {
        return static_cast<RaporPlasiyerBazliBekleyenSiparislerPageState &>(*m_back);
    }

    QCoro::Task<void> bilgiAc();
    // The drawer's check: the drawer comes back when the answer brought no rows.
    QCoro::Task<void> filtreUygula();
    QCoro::Task<void> bekleyenSiparislerMetod();
};
