/*
 * Declares the page that draws the report its own state object loads and groups; ciz only turns
 * those groups into widgets.
 */
#pragma once

#include "UretimRaporlariPageState.h"

#include <QWidget>

class QPushButton;
class QVBoxLayout;

// One day's production, product by product.
class UretimRaporlariPage : public QWidget
{
    Q_OBJECT
public:
    explicit UretimRaporlariPage(QWidget *parent = nullptr);

    UretimRaporlariPageState *state() const { return m_state; }

private:
    void ciz();

    UretimRaporlariPageState *m_state;
    QPushButton *m_tarih = nullptr;
    QVBoxLayout *m_liste = nullptr;
};
