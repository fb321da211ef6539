/*
 * Draws a grid header with an arrow strip at the right end of each section and tells taps from
 * drags by itself. A press notes the section, a move past the drag distance starts a drag, and a
 * release on the same section asks for sorting or for the menu, depending on where it falls. What
 * these do, and how the arrow looks, is left to the callbacks, and an unset one is skipped.
 */
#include "KwBaslikCubugu.h"

#include "Static.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionHeader>

KwBaslikCubugu::KwBaslikCubugu(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setSectionsMovable(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextElideMode(Qt::ElideRight);
    setMinimumHeight(60);
    setStretchLastSection(false);
}

QPoint KwBaslikCubugu::menuNoktasi(int section) const
{
    return viewport()->mapToGlobal(QPoint(sectionViewportPosition(section), height()));
}

int KwBaslikCubugu::baslikGenisligi(const QString &baslik) const
{
    // Applies the style and its font before measuring, since the header may not have been shown
    // yet.
    ensurePolished();
    QStyleOptionHeader o;
    initStyleOption(&o);
    // measured bold as the header measures a section's contents: the same room either way
    QFont f = font();
    f.setBold(true);
    o.fontMetrics = QFontMetrics(f);
    o.text = baslik;
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &o, QSize(), this).width() + okGenisligi;
}

QSize KwBaslikCubugu::sectionSizeFromContents(int logicalIndex) const
{
    return QHeaderView::sectionSizeFromContents(logicalIndex) + QSize(okGenisligi, 0);
}

void KwBaslikCubugu::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    // The base paints into a section narrowed by the strip, so a long title is elided before the
    // arrow instead of running under it.
    QHeaderView::paintSection(painter, rect.adjusted(0, 0, -okGenisligi, 0), logicalIndex);
    painter->restore();
    painter->save();
    // QRect::right() is the last pixel inside: a section from 100, 150 wide, ends at 249, and its
    // strip covers 230 to 249.
    painter->fillRect(
        QRect(rect.right() - okGenisligi + 1, rect.top(), okGenisligi, rect.height()), palette().button());
    painter->setPen(QColor(0xBB, 0xBB, 0xBB));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const int aci = okAcisi ? okAcisi(logicalIndex) : -1;
    if (aci >= 0) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.right() - okGenisligi / 2, rect.center().y());
        // The path below points right at 0 degrees; the angle turns it clockwise, so 90 points
        // down.
        painter->rotate(aci);
        QPainterPath ok;
        ok.moveTo(-5, -4);
        ok.lineTo(5, 0);
        ok.lineTo(-5, 4);
        ok.closeSubpath();
        const QColor renk
            = okVurgulu && okVurgulu(logicalIndex) ? QColor(QLatin1Char('#') + Static::color) : QColor(Qt::gray);
        painter->fillPath(ok, renk);
    }
    painter->restore();
}

void KwBaslikCubugu::mousePressEvent(QMouseEvent *e)
{
    // Another button, or a press past the last section, leaves -1, which the move and release
    // handlers ignore.
    m_basilan = e->button() == Qt::LeftButton ? logicalIndexAt(e->position().toPoint()) : -1;
    m_basma = e->position().toPoint();
    m_suruklendi = false;
}

void KwBaslikCubugu::mouseMoveEvent(QMouseEvent *e)
{
    if (m_basilan < 0 || m_suruklendi || !surukleVerisi)
        return;
    if ((e->position().toPoint() - m_basma).manhattanLength() < QApplication::startDragDistance())
        return;
    const QString veri = surukleVerisi(m_basilan);
    // m_suruklendi is still false here, so releasing a title that cannot be dragged still counts
    // as a tap.
    if (veri.isEmpty())
        return;
    // Set before exec, which blocks until the drop, so moves arriving meanwhile do not start a
    // second drag.
    m_suruklendi = true;
    auto *mime = new QMimeData;
    mime->setData(mimeTuru, veri.toUtf8());
    mime->setText(model() ? model()->headerData(m_basilan, Qt::Horizontal).toString() : QString());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
    m_basilan = -1;
}

void KwBaslikCubugu::mouseReleaseEvent(QMouseEvent *e)
{
    const int s = m_basilan;
    m_basilan = -1;
    if (s < 0 || m_suruklendi || logicalIndexAt(e->position().toPoint()) != s)
        return;
    const int sag = sectionViewportPosition(s) + sectionSize(s);
    // The same strip as painted: for a section from 100, 150 wide, sag is 250 and x from 230 on
    // sorts, while anything to its left opens the menu.
    if (e->position().x() >= sag - okGenisligi) {
        if (siralamaIstendi)
            siralamaIstendi(s);
    } else if (menuIstendi) {
        menuIstendi(s, menuNoktasi(s));
    }
}
