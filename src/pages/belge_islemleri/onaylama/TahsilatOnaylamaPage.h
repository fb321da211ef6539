#pragma once

#include "TahsilatOnaylamaPageState.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class QFrame;
class QVBoxLayout;
class KwSearchBar;

// Collections and payments waiting on the service: approve, refuse, change the amount or
// edit the whole record.
class TahsilatOnaylamaPage : public QWidget
{
    Q_OBJECT
public:
    explicit TahsilatOnaylamaPage(QWidget *parent = nullptr);

    TahsilatOnaylamaPageState &state() { return *m_state; }
    QFrame *filtreCekmecesi() const { return m_cekmece; }

private:
    // The right check, then the first load; the screen closes without the right.
    QCoro::Task<void> baslat();
    void ciz();
    QWidget *kayitSatiri(int index, const QVariantMap &kayit);
    void cekmeceAlanlari(QVBoxLayout *k);

    TahsilatOnaylamaPageState *m_state;
    QVBoxLayout *m_liste;
    QFrame *m_cekmece;
};
