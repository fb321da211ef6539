/*
 * Draws a three-quarter arc that a 50 ms timer turns by 30 degrees a step, so one full turn takes
 * 12 steps, or 600 ms.
 */
#include "KwSpinner.h"

#include <QPainter>
#include <QTimer>

KwSpinner::KwSpinner(int boyut, const QColor &renk, qreal kalinlik, QWidget *parent)
    : QWidget(parent)
    , m_renk(renk)
    , m_kalinlik(kalinlik)
    , m_zaman(new QTimer(this))
{
    setFixedSize(boyut, boyut);
    m_zaman->setInterval(50);
    connect(m_zaman, &QTimer::timeout, this, [this] {
        m_aci = (m_aci + 30) % 360;
        update();
    });
    m_zaman->start();
}

void KwSpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen kalem(m_renk, m_kalinlik);
    kalem.setCapStyle(Qt::RoundCap);
    p.setPen(kalem);
    // The inset of one line width keeps the stroke inside the widget; drawArc counts sixteenths of
    // a degree.
    const qreal k = m_kalinlik;
    p.drawArc(QRectF(k, k, width() - 2 * k, height() - 2 * k), -m_aci * 16, 270 * 16);
}
