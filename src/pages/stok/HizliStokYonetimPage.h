#pragma once

#include "HizliStokYonetimBack.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class QComboBox;

// Quick product entry from the counter: a new product on the ERP in one step. Shown in a
// modal; hands nothing back.
class HizliStokYonetimPage : public QWidget
{
    Q_OBJECT
public:
    explicit HizliStokYonetimPage(QString barkod = {}, QWidget *parent = nullptr);

    HizliStokYonetimBack &back() { return m_back; }
    QCoro::Task<void> kaydet();

private:
    void birimleriDoldur();

    HizliStokYonetimBack m_back;
    QComboBox *m_birim;
};
