#include "KwResimGosterici.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {
// What is on screen in `alan`; the program's window when the screen cannot be read
// (some platforms do not give it).
QPixmap ekrandakiler(QWidget *baglam, const QRect &alan)
{
    if (QScreen *s = QGuiApplication::screenAt(alan.center())) {
        const QRect ekranda = alan.translated(-s->geometry().topLeft());
        const QPixmap p = s->grabWindow(0, ekranda.x(), ekranda.y(), ekranda.width(), ekranda.height());
        if (!p.isNull() && p.size() == alan.size() * p.devicePixelRatio())
            return p;
    }
    QWidget *w = KwDiyalog::pencere(baglam);
    return w && w->isVisible() ? w->grab() : QPixmap();
}
} // namespace

KwResimGosterici::KwResimGosterici(QWidget *baglam, const QRect &alan)
    : KwDiyalog(baglam, true)
{
    setObjectName(QStringLiteral("kwResimGosterici"));
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(alan);
    m_zemin = ekrandakiler(baglam, alan);
}

void KwResimGosterici::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_zemin.isNull())
        p.fillRect(rect(), Qt::white);
    else
        p.drawPixmap(rect(), m_zemin);
    // white at 38 %, as the veil of the pictures reads over the page
    p.fillRect(rect(), QColor(255, 255, 255, 97));
}
