#pragma once

#include <QWidget>

class LogoRotaPageState;
class QLabel;
class QVBoxLayout;

// The ERP route of a day: the day bar, the sort button and the route customers.
class LogoRotaPage : public QWidget
{
    Q_OBJECT
public:
    explicit LogoRotaPage(QWidget *parent = nullptr);

    LogoRotaPageState *state() const { return m_state; }

private:
    void ciz();
    void siralamaSec();

    LogoRotaPageState *m_state;
    QLabel *m_gun;
    QLabel *m_tarih;
    QVBoxLayout *m_govde;
    QWidget *m_liste = nullptr;
};
