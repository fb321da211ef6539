#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

// A turning arc that shows work in progress.
class KwSpinner : public QWidget
{
    Q_OBJECT
public:
    KwSpinner(int boyut, const QColor &renk, qreal kalinlik, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_renk;
    qreal m_kalinlik;
    int m_aci = 0;
    QTimer *m_zaman;
};
