#include "KwEtiket.h"

#include <QPainter>
#include <QTextLayout>

KwEtiket::KwEtiket(const QString &metin, int enFazlaSatir, QWidget *parent)
    : QLabel(metin, parent)
    , m_satir(qMax(1, enFazlaSatir))
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize KwEtiket::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(text()) + 2, fm.lineSpacing() * m_satir);
}

QSize KwEtiket::minimumSizeHint() const
{
    return QSize(0, QFontMetrics(font()).lineSpacing());
}

void KwEtiket::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    const QFontMetrics fm(font());
    const QRect r = contentsRect();
    QTextLayout duzen(text(), font());
    duzen.beginLayout();
    int y = 0;
    for (int i = 0; i < m_satir; ++i) {
        QTextLine satir = duzen.createLine();
        if (!satir.isValid())
            break;
        satir.setLineWidth(r.width());
        QString parca = text().mid(satir.textStart(), satir.textLength());
        const bool son = i == m_satir - 1;
        if (son && satir.textStart() + satir.textLength() < text().length())
            parca = fm.elidedText(text().mid(satir.textStart()), Qt::ElideRight, r.width());
        p.drawText(QRect(r.left(), r.top() + y, r.width(), fm.lineSpacing()), int(alignment()) | Qt::TextSingleLine,
            son ? fm.elidedText(parca.trimmed(), Qt::ElideRight, r.width()) : parca.trimmed());
        y += fm.lineSpacing();
    }
    duzen.endLayout();
}
