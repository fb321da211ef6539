#pragma once

#include "TopluSeriLotEklePageState.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class QLabel;
class QPlainTextEdit;

// Bulk creation of serial/lot codes for an item, one code per line.
class TopluSeriLotEklePage : public QWidget
{
    Q_OBJECT
public:
    explicit TopluSeriLotEklePage(QVariantMap urun, QWidget *parent = nullptr);

    TopluSeriLotEklePageState &state() { return m_state; }
    QPlainTextEdit *metinAlani() const { return m_metin; }
    QCoro::Task<void> onayla();

private:
    void ciz();

    TopluSeriLotEklePageState m_state;
    QPlainTextEdit *m_metin;
    QLabel *m_mesajlar;
};
