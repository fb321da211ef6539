#pragma once

#include <QLayout>
#include <QWidget>

// Empties a layout whose widgets may be the sender of the signal that redraws it (a tick,
// a remove button): they leave the page at once and are deleted after the signal.
inline void orviaTemizle(QLayout *liste)
{
    while (QLayoutItem *i = liste->takeAt(0)) {
        if (i->layout())
            orviaTemizle(i->layout());
        if (QWidget *w = i->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete i;
    }
}
