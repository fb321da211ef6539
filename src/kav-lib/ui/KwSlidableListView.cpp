/*
 * Lays a content widget over up to two action panes and uncovers one by moving the content
 * sideways by half the row's width. An event filter on the content and its child widgets turns a
 * left press, move and release into a tap or a swipe; the content does not follow the pointer, it
 * jumps when the button is released. Each change of state goes through ac(), which sets the open
 * side and the offset, and then yerlestir(), which applies them. A scroll of the surrounding list,
 * a tap or an action closes the row.
 */
#include "KwSlidableListView.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

KwSlidableListView::KwSlidableListView(Ayarlar a, QWidget *parent)
    : QWidget(parent)
    , m_a(std::move(a))
    , m_icerik(new QWidget(this))
{
    setObjectName(QStringLiteral("kwSlidableListView"));
    if (m_a.startActions)
        m_bas = bolmeYap(*m_a.startActions);
    if (m_a.endActions)
        m_son = bolmeYap(*m_a.endActions);
    m_icerik->setObjectName(QStringLiteral("satirIcerigi"));
    m_icerik->setAutoFillBackground(true);
    auto *l = new QVBoxLayout(m_icerik);
    l->setContentsMargins(0, 0, 0, 0);
    if (m_a.child) {
        l->addWidget(m_a.child);
        m_a.child->installEventFilter(this);
        // Only the widgets that exist now are watched; ones added to the child later need the
        // filter installed too, or swipes that start on them may be missed.
        for (auto *c : m_a.child->findChildren<QWidget *>())
            c->installEventFilter(this);
    }
    m_icerik->installEventFilter(this);
    // The content was created before the panes, so without this they would be stacked above it.
    m_icerik->raise();
    // The row has no layout of its own, so the content's height must be passed on by hand. It is
    // read once and does not follow later growth.
    setMinimumHeight(m_icerik->sizeHint().height());
}

QVariantMap KwSlidableListView::satir() const
{
    // An index outside the list gives an empty map, so the callbacks still run but without row
    // data.
    return m_a.index >= 0 && m_a.index < m_a.rows.size() ? m_a.rows.at(m_a.index).toMap() : QVariantMap();
}

namespace {
// The buttons are white with the action's colour as text; callers hand icons drawn in white
// or in any colour, so the glyph is drawn again in the text's colour to stay visible.
QIcon renkliIkon(const QIcon &ikon, const QColor &renk)
{
    if (ikon.isNull())
        return ikon;
    QPixmap p = ikon.pixmap(48, 48);
    QPainter boya(&p);
    // SourceIn keeps the glyph's transparency and replaces its colour; an icon without transparent
    // parts would become a solid block.
    boya.setCompositionMode(QPainter::CompositionMode_SourceIn);
    boya.fillRect(p.rect(), renk);
    boya.end();
    return QIcon(p);
}
} // namespace

QWidget *KwSlidableListView::bolmeYap(const QList<Eylem> &eylemler)
{
    auto *bolme = new QWidget(this);
    bolme->setObjectName(QStringLiteral("eylemBolmesi"));
    auto *s = new QHBoxLayout(bolme);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(0);
    for (const Eylem &e : eylemler) {
        auto *b = new QToolButton;
        b->setObjectName(e.buttonID);
        b->setText(e.label);
        b->setIcon(renkliIkon(e.icon, e.color));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, e.color);
        p.setColor(QPalette::Button, Qt::white);
        b->setPalette(p);
        const QString id = e.buttonID;
        connect(b, &QToolButton::clicked, this, [this, id] {
            // The callback starts first; the row closes without waiting for it.
            if (m_a.onAction)
                m_a.onAction(satir(), id);
            kapat();
        });
        s->addWidget(b);
    }
    return bolme;
}

void KwSlidableListView::ac(Kenar kenar)
{
    // Asking for a side without a pane closes the row.
    if ((kenar == Kenar::bas && !m_bas) || (kenar == Kenar::son && !m_son))
        kenar = Kenar::kapali;
    m_acik = kenar;
    const int w = bolmeGenisligi(width());
    const bool ltr = layoutDirection() == Qt::LeftToRight;
    // The start side is on the left only in a left-to-right layout. In a row 300 wide the offset
    // is +150 for bas and -150 for son; right to left swaps the signs.
    m_kayma = kenar == Kenar::kapali ? 0 : ((kenar == Kenar::bas) == ltr ? w : -w);
    yerlestir();
}

void KwSlidableListView::yerlestir()
{
    const int w = bolmeGenisligi(width());
    const bool ltr = layoutDirection() == Qt::LeftToRight;
    m_icerik->setGeometry(m_kayma, 0, width(), height());
    if (m_bas) {
        m_bas->setGeometry(ltr ? 0 : width() - w, 0, w, height());
        m_bas->setVisible(m_acik == Kenar::bas);
    }
    if (m_son) {
        m_son->setGeometry(ltr ? width() - w : 0, 0, w, height());
        m_son->setVisible(m_acik == Kenar::son);
    }
}

void KwSlidableListView::resizeEvent(QResizeEvent *)
{
    // The offset depends on the width, so it is worked out again for the same side: an open row
    // going from 300 to 400 moves from 150 to 200.
    ac(m_acik);
}

void KwSlidableListView::showEvent(QShowEvent *)
{
    // An open row closes when its list scrolls.
    for (QWidget *p = parentWidget(); p; p = p->parentWidget()) {
        if (auto *alan = qobject_cast<QAbstractScrollArea *>(p)) {
            // A row can be shown many times; the unique connection keeps a repeat from adding
            // another call. Only the nearest scroll area is followed.
            connect(alan->verticalScrollBar(), &QScrollBar::valueChanged, this, &KwSlidableListView::kapat,
                Qt::UniqueConnection);
            break;
        }
    }
}

bool KwSlidableListView::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(e);
        if (me->button() == Qt::LeftButton) {
            // Kept in row coordinates, because the event's own position is relative to whichever
            // child was hit.
            m_basla = mapFromGlobal(me->globalPosition().toPoint());
            m_surukleniyor = false;
        }
        return false;
    }
    case QEvent::MouseMove: {
        if (!m_basla || (!m_bas && !m_son))
            return false;
        auto *me = static_cast<QMouseEvent *>(e);
        const int dx = mapFromGlobal(me->globalPosition().toPoint()).x() - m_basla->x();
        // Up to 8 pixels still counts as a tap. Once passed, the gesture stays a swipe even if the
        // pointer returns, and its moves are kept from the child.
        if (std::abs(dx) > 8)
            m_surukleniyor = true;
        return m_surukleniyor;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_basla)
            return false;
        auto *me = static_cast<QMouseEvent *>(e);
        const int dx = mapFromGlobal(me->globalPosition().toPoint()).x() - m_basla->x();
        // An unaccepted release travels up to the parent widgets and meets this filter again; with
        // the start cleared it is ignored there, so onTap runs once per tap.
        m_basla.reset();
        if (m_surukleniyor) {
            m_surukleniyor = false;
            const bool ltr = layoutDirection() == Qt::LeftToRight;
            // A third of the pane: in a row 300 wide it is 150 / 3 = 50, so a swipe of 51 opens
            // and one of 50 does not. An open row closes on a swipe in either direction.
            const int esik = bolmeGenisligi(width()) / 3;
            if (m_acik != Kenar::kapali)
                kapat();
            else if (std::abs(dx) > esik)
                ac((dx > 0) == ltr ? Kenar::bas : Kenar::son);
            return true;
        }
        // A tap on an open row only closes it; neither onTap nor a button under the pointer gets
        // the release.
        if (m_acik != Kenar::kapali) {
            kapat();
            return true;
        }
        // a button in the row does its own work: the row's tap does not run besides
        for (QObject *p = o; p && p != this; p = p->parent())
            if (qobject_cast<QAbstractButton *>(p))
                return false;
        if (m_a.onTap)
            m_a.onTap(satir());
        return false;
    }
    default:
        return false;
    }
}
