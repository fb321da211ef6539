#pragma once

#include <QColor>
#include <QFrame>
#include <QPointer>

class QTimer;

// The floating message bar at the bottom of the window. Only one is ever shown: a new one
// takes the earlier one away. It never takes the focus from the field the user types in.
class KwSnackBar : public QFrame
{
    Q_OBJECT
public:
    KwSnackBar(QWidget *pencere, const QString &title, const QString &message, int durationMs, const QColor &color);
    ~KwSnackBar() override;

    static KwSnackBar *gorunen();
    void goster();
    void kapat();
    int sureMs() const { return m_sure; }

Q_SIGNALS:
    void kapandi();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    int m_sure;
    QTimer *m_zaman;
    QPoint m_basla;
    bool m_kapandi = false;
};
