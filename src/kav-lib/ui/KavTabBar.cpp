/*
 * Sets a tab strip above a stack of scroll areas, adding one page per tab in the same order, so a
 * tab's index is also its page's index. The tab width is worked out on showing and on a resize of
 * the widget or its window, then kept in the strip, whose size hint reports it.
 */
#include "KavTabBar.h"

#include <QEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
class Serit : public QTabBar
{
public:
    int genislik = KavTabBar::darSekmeGenisligi;

protected:
    QSize tabSizeHint(int) const override { return QSize(genislik, KavTabBar::sekmeYuksekligi); }
};
} // namespace

int KavTabBar::sekmeGenisligi(int pencereGenisligi, int seritGenisligi, int sekmeSayisi)
{
    // A 1000-pixel window with a 950-pixel strip and 4 tabs gives 237 each; no tabs gives the
    // fixed width, which also avoids a division by zero.
    if (!genisligePaylasir(pencereGenisligi) || sekmeSayisi <= 0)
        return darSekmeGenisligi;
    return seritGenisligi / sekmeSayisi;
}

KavTabBar::KavTabBar(const QList<KavTabItem> &items, QWidget *parent)
    : QWidget(parent)
    , m_serit(new Serit)
    , m_icerik(new QStackedWidget)
{
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    m_serit->setObjectName(QStringLiteral("kavTabBar"));
    m_serit->setExpanding(false);
    m_serit->setUsesScrollButtons(true);
    m_serit->setDrawBase(false);
    kolon->addWidget(m_serit);
    for (const KavTabItem &t : items) {
        m_serit->addTab(t.label);
        auto *alan = new QScrollArea;
        alan->setWidgetResizable(true);
        alan->setFrameShape(QFrame::NoFrame);
        if (t.content)
            alan->setWidget(t.content);
        m_icerik->addWidget(alan);
    }
    kolon->addWidget(m_icerik, 1);
    m_serit->setCurrentIndex(0);
    connect(m_serit, &QTabBar::currentChanged, m_icerik, &QStackedWidget::setCurrentIndex);
    installEventFilter(this);
}

void KavTabBar::showEvent(QShowEvent *)
{
    // The window's width picks the layout, so its resizes are watched besides the widget's own.
    if (window() != this)
        window()->installEventFilter(this);
    boyutla();
}

bool KavTabBar::eventFilter(QObject *, QEvent *e)
{
    if (e->type() == QEvent::Resize)
        boyutla();
    return false;
}

void KavTabBar::boyutla()
{
    auto *s = static_cast<Serit *>(m_serit);
    const int g = sekmeGenisligi(window()->width(), width(), s->count());
    if (s->genislik != g) {
        s->genislik = g;
        // Makes the strip ask its tabs for their size again.
        s->setIconSize(s->iconSize() + QSize(1, 0));
        s->setIconSize(s->iconSize() - QSize(1, 0));
    }
}
