#pragma once

#include <QList>
#include <QScrollArea>

// A row of elements that scrolls sideways, with a 4-pixel gap between neighbours.
class KwPadRow : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr int bosluk = 4;

    explicit KwPadRow(const QList<QWidget *> &children, QWidget *parent = nullptr);

    // The number of gaps among n children.
    static int boslukSayisi(int n) { return n > 1 ? n - 1 : 0; }
    QList<QWidget *> elemanlar() const { return m_elemanlar; }
    QSize sizeHint() const override;

private:
    QList<QWidget *> m_elemanlar;
};
