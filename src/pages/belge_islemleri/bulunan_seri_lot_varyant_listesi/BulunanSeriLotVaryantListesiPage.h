#pragma once

#include "BulunanSeriLotVaryantListesiPageState.h"

#include <QWidget>

class QListWidget;

// The variants found for a typed or scanned text with their stock; in pick mode a
// quantity per variant and a confirm button.
class BulunanSeriLotVaryantListesiPage : public QWidget
{
    Q_OBJECT
public:
    BulunanSeriLotVaryantListesiPage(QVariantList satirlar, int mod, QWidget *parent = nullptr);

    BulunanSeriLotVaryantListesiPageState &state() { return m_state; }
    QListWidget *liste() const { return m_liste; }
    void onayla();
    void ciz();

private:
    BulunanSeriLotVaryantListesiPageState m_state;
    QListWidget *m_liste;
};
