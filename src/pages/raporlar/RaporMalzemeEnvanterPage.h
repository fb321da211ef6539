/*
 * Declares the inventory report page, which redraws its warehouse drop-down together with the rest
 * of the page.
 */
#pragma once

#include "RaporMalzemeEnvanterPageState.h"
#include "RaporSayfasi.h"

class QComboBox;
class QVBoxLayout;

// The inventory report; its drawer picks the warehouse.
class RaporMalzemeEnvanterPage : public RaporSayfasi
{
    Q_OBJECT
public:
    explicit RaporMalzemeEnvanterPage(QWidget *parent = nullptr);

    // The cast holds because the constructor hands the base a state of exactly this type.
    RaporMalzemeEnvanterPageState &state() { return static_cast<RaporMalzemeEnvanterPageState &>(*m_back); }
    QComboBox *depoKutusu() const { return m_depo; }

protected:
    void ciz() override;

private:
    void depolariCiz();

    QVBoxLayout *m_depoYeri = nullptr;
    QComboBox *m_depo = nullptr;
};
