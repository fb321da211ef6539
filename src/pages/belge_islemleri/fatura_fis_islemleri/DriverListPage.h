#pragma once

#include "DriverListPageState.h"

#include <QWidget>

class QCheckBox;
class QListWidget;

// Up to three drivers for an invoice or dispatch note; the check button hands back the
// chosen ones as L_DRIVERS maps (possibly none).
class DriverListPage : public QWidget
{
    Q_OBJECT
public:
    explicit DriverListPage(QWidget *parent = nullptr);

    DriverListPageState &state() { return m_state; }
    QListWidget *liste() const { return m_liste; }
    void onayla();
    void ciz();

Q_SIGNALS:
    void yuklendi();

private:
    QCoro::Task<void> yukle();

    DriverListPageState m_state;
    QCheckBox *m_tumu;
    QListWidget *m_liste;
};
