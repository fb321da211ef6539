/*
 * Gives the report page typed access to its state object and to the salesman drop-down, whose
 * chosen text goes through an asynchronous handler.
 */
#pragma once

#include "RaporPlasiyerHakedisPageState.h"
#include "RaporSayfasi.h"

class KwDropdownButtonFormField;

// The salesman commission report: a salesman drop-down over the grid.
class RaporPlasiyerHakedisPage : public RaporSayfasi
{
    Q_OBJECT
public:
    explicit RaporPlasiyerHakedisPage(QWidget *parent = nullptr);

    // The cast is unchecked, so m_back must hold a RaporPlasiyerHakedisPageState.
    RaporPlasiyerHakedisPageState &state() { return static_cast<RaporPlasiyerHakedisPageState &>(*m_back); }
    KwDropdownButtonFormField *satisElemaniSecimi() const { return m_secim; }

    QCoro::Task<void> satisElemaniSecildi(QString deger);

private:
    KwDropdownButtonFormField *m_secim = nullptr;
};
