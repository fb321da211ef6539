#pragma once

#include "KwDiyalog.h"

#include <QPixmap>

// The window of the picture viewers: it covers the program's window with a light veil over
// what is on screen under it, and the pictures on top.
// The veil is drawn by the window itself over a picture of the screen taken as it opens, so
// the window is opaque: a translucent one would need a compositor to blend with what lies
// under it, and without one (a plain X server, many thin clients) it is drawn black.
class KwResimGosterici : public KwDiyalog
{
    Q_OBJECT
public:
    explicit KwResimGosterici(QWidget *baglam, const QRect &alan);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QPixmap m_zemin;
};
