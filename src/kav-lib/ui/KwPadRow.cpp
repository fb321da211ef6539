/*
 * Lays the given widgets side by side in a scroll area of fixed height, so that a row too wide for
 * its place scrolls sideways.
 */
#include "KwPadRow.h"

#include <QHBoxLayout>
#include <QScrollBar>

KwPadRow::KwPadRow(const QList<QWidget *> &children, QWidget *parent)
    : QScrollArea(parent)
    , m_elemanlar(children)
{
    setObjectName(QStringLiteral("kwPadRow"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *icerik = new QWidget;
    auto *satir = new QHBoxLayout(icerik);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(0);
    for (int i = 0; i < children.size(); ++i) {
        satir->addWidget(children.at(i));
        // Gaps go between neighbours only: three children get two, 8 pixels in all.
        if (i + 1 < children.size())
            satir->addSpacing(bosluk);
    }
    satir->addStretch();
    setWidget(icerik);
}

QSize KwPadRow::sizeHint() const
{
    const QSize ic = widget() ? widget()->sizeHint() : QSize();
    // Half the scroll bar's height is added: content 40 high with a 16-pixel bar gives 48.
    return QSize(ic.width(), ic.height() + horizontalScrollBar()->sizeHint().height() / 2);
}
