/*
 * Collects pen strokes as lists of points and renders them. baslat opens a stroke, ekle extends it
 * and bitir closes it, while undo and redo move whole strokes between two stacks. ciz draws on
 * whatever painter it is given, and toPngBytes uses it on an image in memory.
 */
#include "ImzaPedi.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

void ImzaPedi::baslat(QPointF p)
{
    if (!etkin)
        return;
    m_ciziliyor = true;
    m_cizgiler.append(Cizgi { p });
    // A new stroke ends the redo chain: strokes undone before it cannot come back.
    m_geriAlinanlar.clear();
    if (onDrawStart)
        onDrawStart();
}

void ImzaPedi::ekle(QPointF p)
{
    if (!etkin || !m_ciziliyor || m_cizgiler.isEmpty())
        return;
    m_cizgiler.last().append(p);
}

void ImzaPedi::bitir()
{
    if (!m_ciziliyor)
        return;
    m_ciziliyor = false;
    if (onDrawEnd)
        onDrawEnd();
}

void ImzaPedi::undo()
{
    if (m_cizgiler.isEmpty())
        return;
    // Undoing in mid-stroke also ends that stroke. Otherwise later ekle calls would extend the
    // stroke before it.
    m_ciziliyor = false;
    m_geriAlinanlar.append(m_cizgiler.takeLast());
}

void ImzaPedi::redo()
{
    if (m_geriAlinanlar.isEmpty())
        return;
    m_cizgiler.append(m_geriAlinanlar.takeLast());
}

void ImzaPedi::clear()
{
    m_ciziliyor = false;
    m_cizgiler.clear();
    m_geriAlinanlar.clear();
}

bool ImzaPedi::bos() const
{
    // True for a pad without strokes as well, since all_of holds for an empty list.
    return std::all_of(m_cizgiler.cbegin(), m_cizgiler.cend(), [](const Cizgi &c) { return c.isEmpty(); });
}

void ImzaPedi::ciz(QPainter &p, const QColor &renk) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen kalem(renk, kalinlik, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setPen(kalem);
    for (const Cizgi &c : m_cizgiler) {
        if (c.size() == 1) {
            // A tap leaves a dot; a flat-capped line of no length would not show.
            p.setPen(Qt::NoPen);
            p.setBrush(renk);
            p.drawEllipse(c.first(), kalinlik / 2, kalinlik / 2);
            p.setPen(kalem);
            p.setBrush(Qt::NoBrush);
        } else if (c.size() > 1) {
            QPainterPath yol(c.first());
            for (int i = 1; i < c.size(); ++i)
                yol.lineTo(c.at(i));
            p.drawPath(yol);
        }
    }
    p.restore();
}

QByteArray ImzaPedi::toPngBytes() const
{
    if (bos())
        return {};
    // The limits start far outside normal coordinates, so the first point replaces all four.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const Cizgi &c : m_cizgiler)
        for (const QPointF &n : c) {
            minX = std::min(minX, n.x());
            minY = std::min(minY, n.y());
            maxX = std::max(maxX, n.x());
            maxY = std::max(maxY, n.y());
        }
    // Leaves one pen width on each side: points from x = 100 to 300 with width 3 give w = 206.
    const int w = int(maxX - minX + 2 * kalinlik);
    const int h = int(maxY - minY + 2 * kalinlik);

    QImage resim(resimBoyu, resimBoyu, QImage::Format_ARGB32);
    resim.fill(disaAktarimArkaPlani);
    {
        // The inner block ends the painting before the image is encoded.
        QPainter p(&resim);
        p.translate(-(minX - kalinlik), -(minY - kalinlik));
        // Centres by shifting, without scaling. With w = 206 the leftmost point lands at 397 + 3 =
        // 400 and the rightmost at 600.
        p.translate((resimBoyu - w) / 2.0, (resimBoyu - h) / 2.0);
        ciz(p, disaAktarimRengi);
    }
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    if (!resim.save(&b, "PNG"))
        return {};
    return png;
}
