#pragma once

#include "HataliFislerPageState.h"

#include <QWidget>

class QVBoxLayout;

// The failed slips: documents and collections to renumber, correct or delete.
class HataliFislerPage : public QWidget
{
    Q_OBJECT
public:
    explicit HataliFislerPage(QWidget *parent = nullptr);

    HataliFislerPageState &state() { return *m_state; }

private:
    void ciz();

    HataliFislerPageState *m_state;
    QVBoxLayout *m_belgeler;
    QVBoxLayout *m_tahsilatlar;
    bool m_fiyatGor;
};
