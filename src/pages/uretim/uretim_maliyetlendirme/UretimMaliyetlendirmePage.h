#pragma once

#include "UretimMaliyetlendirmePageState.h"

#include <QWidget>

class QPushButton;
class QVBoxLayout;

// The production input slips of a date range and their costing on the service.
class UretimMaliyetlendirmePage : public QWidget
{
    Q_OBJECT
public:
    explicit UretimMaliyetlendirmePage(QWidget *parent = nullptr);

    UretimMaliyetlendirmePageState *state() const { return m_state; }

private:
    void ciz();

    UretimMaliyetlendirmePageState *m_state;
    QPushButton *m_ilk = nullptr;
    QPushButton *m_son = nullptr;
    QVBoxLayout *m_govde = nullptr;
};
