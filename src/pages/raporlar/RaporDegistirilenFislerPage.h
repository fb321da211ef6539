/*
 * Adds only typed access to the state its base drives.
 */
#pragma once

#include "DenetimLogRaporuSayfasi.h"
#include "RaporDegistirilenFislerPageState.h"

// The records of changed slips.
class RaporDegistirilenFislerPage : public DenetimLogRaporuSayfasi
{
    Q_OBJECT
public:
    explicit RaporDegistirilenFislerPage(QWidget *parent = nullptr);

    // The unchecked cast holds because the constructor creates this state type.
    RaporDegistirilenFislerPageState &state() { return static_cast<RaporDegistirilenFislerPageState &>(*m_back); }
};
