/*
 * Turns a left press and release inside the frame, or a press of Return, Enter or Space, into the
 * same tiklandi signal.
 */
#include "KwTiklanabilir.h"

#include <QKeyEvent>
#include <QMouseEvent>

KwTiklanabilir::KwTiklanabilir(QWidget *parent)
    : QFrame(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void KwTiklanabilir::mousePressEvent(QMouseEvent *e)
{
    m_basili = e->button() == Qt::LeftButton;
    e->accept();
}

void KwTiklanabilir::mouseReleaseEvent(QMouseEvent *e)
{
    // The release must also fall inside the frame, so dragging off it before letting go cancels
    // the click.
    const bool tik = m_basili && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_basili = false;
    e->accept();
    if (tik)
        Q_EMIT tiklandi();
}

void KwTiklanabilir::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        e->accept();
        Q_EMIT tiklandi();
        return;
    }
    QFrame::keyPressEvent(e);
}
