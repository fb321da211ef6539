#pragma once

#include "MobilGirisBack.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QStackedWidget;

// The phone number step and the code step; closes with the central service's answer
// after a correct code.
class MobilGirisPage : public QWidget
{
    Q_OBJECT
public:
    explicit MobilGirisPage(QWidget *parent = nullptr);
    MobilGirisBack &back() { return *m_back; }

    QCoro::Task<void> smsGonder();
    void smsDogrula();

private:
    void goster();

    MobilGirisBack *m_back;
    KwDialogs m_dialogs;
    QStackedWidget *m_adimlar;
    QLineEdit *m_telefon;
    QLineEdit *m_kod;
    QPushButton *m_dogrula;
};
