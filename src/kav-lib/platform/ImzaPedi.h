#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPointF>
#include <functional>

class QPainter;

// The strokes of a drawing pad, with undo and redo by stroke, and their PNG rendering.
class ImzaPedi
{
public:
    using Cizgi = QList<QPointF>;

    QColor kalemRengi = Qt::red; // on screen
    double kalinlik = 3;
    QColor disaAktarimRengi = Qt::black;
    QColor disaAktarimArkaPlani = Qt::transparent;
    bool etkin = true;
    std::function<void()> onDrawStart;
    std::function<void()> onDrawEnd;

    static constexpr int resimBoyu = 1000;

    void baslat(QPointF p);
    void ekle(QPointF p);
    void bitir();

    void undo();
    void redo();
    // Empties the pad and both histories.
    void clear();

    bool bos() const;
    const QList<Cizgi> &cizgiler() const { return m_cizgiler; }

    void ciz(QPainter &p, const QColor &renk) const;
    // A 1000 x 1000 PNG with the drawing centred; empty when there is no point.
    QByteArray toPngBytes() const;

private:
    QList<Cizgi> m_cizgiler;
    QList<Cizgi> m_geriAlinanlar;
    bool m_ciziliyor = false;
};
