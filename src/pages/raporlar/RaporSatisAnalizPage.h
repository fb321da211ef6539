/*
 * Ties the common report page to the sales analysis state, which the constructor creates and
 * state() casts back to.
 */
#pragma once

#include "RaporSatisAnalizPageState.h"
#include "RaporSayfasi.h"

// The sales analysis report.
class RaporSatisAnalizPage : public RaporSayfasi
{
    Q_OBJECT
public:
    explicit RaporSatisAnalizPage(QWidget *parent = nullptr);

    RaporSatisAnalizPageState &state() { return static_cast<RaporSatisAnalizPageState &>(*m_back); }
};
