/*
 * Declares the modal page that shows the unit price calculator and passes user input to the state
 * object it owns.
 */
#pragma once

#include "BirimFiyatHesapPageState.h"

#include <QWidget>

class QComboBox;
class KwSayiAlani;
class QPushButton;

// The unit price calculator of the line detail, shown in a modal.
class BirimFiyatHesapPage : public QWidget
{
    Q_OBJECT
public:
    BirimFiyatHesapPage(M_ORDER_LINE siparisDetay, qint64 mType, QWidget *parent = nullptr);
    static QWidget *argumanlardan(const QVariantMap &a);

    BirimFiyatHesapPageState &state() { return m_state; }
    void onayla();
    void ciz();

private:
    BirimFiyatHesapPageState m_state;
    KwSayiAlani *m_dovizFiyati = nullptr;
    QComboBox *m_doviz;
    // Null until the constructor body creates it; ciz() uses it without a test, so it must not run
    // earlier.
    KwSayiAlani *m_birimFiyat = nullptr;
    QPushButton *m_kdv;
};
