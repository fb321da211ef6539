#pragma once

#include "PlasiyerHedefYonetimPageState.h"

#include <QWidget>
#include <memory>

class QToolButton;
class QVBoxLayout;

// The editor of one salesman target, shown in a modal page; it closes itself once saved.
class PlasiyerHedefYonetimPage : public QWidget
{
    Q_OBJECT
public:
    explicit PlasiyerHedefYonetimPage(std::optional<QVariantMap> hedef, QWidget *parent = nullptr);

    PlasiyerHedefYonetimPageState &state() { return *m_state; }

    QCoro::Task<void> ustHedefSec();
    QCoro::Task<void> kaydet();
    QCoro::Task<void> detaySil(QVariantMap detay);
    // The line editor for the line, or for a new one when it is empty.
    QCoro::Task<void> detayAc(QVariantMap detay);

private:
    QCoro::Task<void> ac();
    QCoro::Task<void> detaylariYenile();
    // Rebuilds the form once the event that asked for it is over: the control that asked
    // may be among those rebuilt.
    void yenidenCiz();
    void ciz();

    std::shared_ptr<PlasiyerHedefYonetimPageState> m_state;
    QVBoxLayout *m_form = nullptr;
    QToolButton *m_ekle = nullptr;
    bool m_cizilecek = false;
};
