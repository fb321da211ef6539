/*
 * Draws a label's text line by line, using QTextLayout only to find where the lines break. The
 * size hints depend on the font and the allowed number of lines, and paintEvent replaces QLabel's
 * own painting, so markup in the text is drawn as written.
 */
#include "KwEtiket.h"

#include <QPainter>
#include <QTextLayout>

KwEtiket::KwEtiket(const QString &metin, int enFazlaSatir, QWidget *parent)
    : QLabel(metin, parent)
    , m_satir(qMax(1, enFazlaSatir))
{
    // Ignored lets a layout make the label narrower than its text; the ellipsis depends on that.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

namespace {

// QTextLayout draws '\n' as a blank: a line break of the text has to be its own separator
QString satirlari(const QString &metin)
{
    // One character replaces one character, so positions in the result match those in text().
    QString m = metin;
    m.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return m;
}

} // namespace

QSize KwEtiket::sizeHint() const
{
    const QFontMetrics fm(font());
    int genislik = 0;
    for (const QString &s : text().split(QLatin1Char('\n')))
        genislik = qMax(genislik, fm.horizontalAdvance(s));
    // Room for all allowed lines is asked for even when the text is short: 3 lines at a spacing of
    // 16 give 48.
    return QSize(genislik + 2, fm.lineSpacing() * m_satir);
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
    const QString metin = satirlari(text());
    QTextLayout duzen(metin, font());
    duzen.beginLayout();
    int y = 0;
    for (int i = 0; i < m_satir; ++i) {
        QTextLine satir = duzen.createLine();
        if (!satir.isValid())
            break;
        satir.setLineWidth(r.width());
        QString parca = metin.mid(satir.textStart(), satir.textLength());
        const bool son = i == m_satir - 1;
        // When text remains after the last allowed line, everything from that line's start is
        // elided, so the ellipsis shows that more follows.
        if (son && satir.textStart() + satir.textLength() < metin.length())
            parca = fm.elidedText(metin.mid(satir.textStart()).replace(QChar::LineSeparator, QLatin1Char(' ')),
                Qt::ElideRight, r.width());
        parca.remove(QChar::LineSeparator);
        p.drawText(QRect(r.left(), r.top() + y, r.width(), fm.lineSpacing()), int(alignment()) | Qt::TextSingleLine,
            son ? fm.elidedText(parca.trimmed(), Qt::ElideRight, r.width()) : parca.trimmed());
        y += fm.lineSpacing();
    }
    duzen.endLayout();
}
