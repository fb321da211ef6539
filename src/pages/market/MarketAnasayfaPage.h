#pragma once

#include <QWidget>

class MarketAnasayfaPageState;

// The store home: a grid of the store screens, three per row.
class MarketAnasayfaPage : public QWidget
{
    Q_OBJECT
public:
    explicit MarketAnasayfaPage(QWidget *parent = nullptr);
    MarketAnasayfaPageState *state() const { return m_state; }

private:
    MarketAnasayfaPageState *m_state;
};
