/*
 * Adds to the base page only a typed view of the state which the constructor created.
 */
#pragma once

#include "DenetimLogRaporuSayfasi.h"
#include "RaporSistemLogPageState.h"

// The ERP's system log.
class RaporSistemLogPage : public DenetimLogRaporuSayfasi
{
    Q_OBJECT
public:
    explicit RaporSistemLogPage(QWidget *parent = nullptr);

    RaporSistemLogPageState &state() { return static_cast<RaporSistemLogPageState &>(*m_back); }
};
