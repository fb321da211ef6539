#pragma once

#include <QFrame>

// A frame that reports a click, or Enter/Space while it has the focus.
class KwTiklanabilir : public QFrame
{
    Q_OBJECT
public:
    explicit KwTiklanabilir(QWidget *parent = nullptr);

Q_SIGNALS:
    void tiklandi();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_basili = false;
};
