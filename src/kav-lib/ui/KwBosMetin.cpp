/*
 * Puts a centred "no records" label over a scroll area's viewport and shows or hides it on
 * request. The label follows the viewport's size through an event filter and lets mouse events
 * pass to what lies beneath.
 */
#include "KwBosMetin.h"

#include "Static.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLabel>

namespace {
// Keeps the viewport's whole area as the viewport is resized.
class BosMetin : public QLabel
{
public:
    explicit BosMetin(QWidget *vp)
        : QLabel(vp)
    {
        setObjectName(QStringLiteral("bosMetin"));
        setAlignment(Qt::AlignCenter);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        vp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == parentWidget() && e->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // The resize is only observed; the viewport must still get it.
        return false;
    }
};
} // namespace

void kwBosMetniKur(QAbstractScrollArea *alan, bool bos)
{
    QWidget *vp = alan->viewport();
    // Found by name, so repeated calls reuse one label.
    auto *l = vp->findChild<QLabel *>(QStringLiteral("bosMetin"), Qt::FindDirectChildrenOnly);
    if (!bos) {
        if (l)
            l->hide();
        return;
    }
    if (!l)
        l = new BosMetin(vp);
    l->setText(Static::getLangData(QStringLiteral("Kayıt bulunamadı")));
    l->setGeometry(vp->rect());
    l->show();
}
