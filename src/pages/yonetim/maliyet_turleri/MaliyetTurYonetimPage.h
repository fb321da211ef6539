#pragma once

#include "MaliyetTurYonetimPageState.h"

#include <QWidget>

class QVBoxLayout;

// The cost basis of each product, chosen from four.
class MaliyetTurYonetimPage : public QWidget
{
    Q_OBJECT
public:
    explicit MaliyetTurYonetimPage(QWidget *parent = nullptr);

    MaliyetTurYonetimPageState *state() const { return m_state; }

private:
    void ciz();

    MaliyetTurYonetimPageState *m_state;
    QVBoxLayout *m_govde = nullptr;
};
