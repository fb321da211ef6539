#pragma once

#include "KwDiyalog.h"

// The loading overlay: a translucent white veil with the turning logo (and a text) over the
// page on top, taking every click and key of that window until it is closed.
// It is a child of the window it covers, not a window of its own: the window draws the veil
// over its page itself. A translucent window needs a compositor to blend with what lies
// under it, and without one (a plain X server) it is drawn black.
class KwYuklemeOrtusu : public KwDiyalog
{
    Q_OBJECT
public:
    KwYuklemeOrtusu(QWidget *baglam, const QString &metin);

    // The window an overlay for this context covers: a modal window on top, when one is
    // open, is the page on top.
    static QWidget *ortulecekPencere(QWidget *baglam);

    void ac();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool focusNextPrevChild(bool) override { return false; }
};
