/*
 * Stacks the given widgets in one box layout and, on each resize, picks its direction from the new
 * width.
 */
#include "KwUcluGrup.h"

#include <QBoxLayout>
#include <QResizeEvent>

KwUcluGrup::KwUcluGrup(QList<QWidget *> ogeler, QWidget *parent)
    : QWidget(parent)
    , m_duzen(new QBoxLayout(QBoxLayout::TopToBottom, this))
{
    m_duzen->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : ogeler)
        m_duzen->addWidget(w, 1);
}

bool KwUcluGrup::yatay() const
{
    return m_duzen->direction() == QBoxLayout::LeftToRight;
}

void KwUcluGrup::duzenle(int genislik)
{
    // A width of 800 stays stacked and 801 goes side by side.
    const auto yon = yanYana(genislik) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_duzen->direction() != yon)
        m_duzen->setDirection(yon);
}

void KwUcluGrup::resizeEvent(QResizeEvent *e)
{
    duzenle(e->size().width());
    QWidget::resizeEvent(e);
}
