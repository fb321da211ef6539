#pragma once

#include "BllResim.h"

#include <QLabel>
#include <QPixmap>
#include <qcoro/qcorotask.h>

// One picture of the service, loaded in the background and kept in the pixmap cache at
// its width; a grey mark stands in while it loads and when it cannot be loaded.
class CariResmi : public QLabel
{
    Q_OBJECT
public:
    CariResmi(const ResimOgesi &oge, int kenar, bool daire, QWidget *parent = nullptr);

    QPixmap resim() const { return m_resim; }

Q_SIGNALS:
    void tiklandi();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QCoro::Task<void> yukle();
    void goster(const QPixmap &p);

    ResimOgesi m_oge;
    int m_kenar;
    bool m_daire;
    QPixmap m_resim;
};
