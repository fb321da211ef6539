/*
 * Lays out a page's title bar as one row: the back arrow, a title that takes the spare width, then
 * the actions appended after it. The look picked at construction sets the object names, margins,
 * title size and colours, and icon actions added later take their colour from it too. The bar
 * watches its page through an event filter to give it the keyboard focus, and works out the
 * arrow's visibility again each time the bar itself is shown.
 */
#include "KwAppBar.h"

#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwTema.h"
#include "Static.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QToolButton>

KwAppBar::KwAppBar(QWidget *sayfa, const QString &baslik, Gorunum gorunum)
    : m_sayfa(sayfa)
    , m_gorunum(gorunum)
    , m_satir(new QHBoxLayout(this))
    , m_geri(new QToolButton)
    , m_baslik(new QLabel(baslik))
{
    const bool tema = gorunum == Gorunum::Tema;
    // The names the screens' tests and scripts have always looked for, per look.
    setObjectName(tema ? QStringLiteral("kwAppBar") : QStringLiteral("sayfaBasligi"));
    m_baslik->setObjectName(tema ? QStringLiteral("sayfaBasligi") : QStringLiteral("baslik"));
    // titles carry record names from the service: never read as markup
    m_baslik->setTextFormat(Qt::PlainText);
    if (tema) {
        setAttribute(Qt::WA_StyledBackground);
        setFixedHeight(yukseklik);
        setStyleSheet(QStringLiteral("QWidget#kwAppBar { background: %1; } QWidget#kwAppBar QLabel { color: white; }"
                                     " QWidget#kwAppBar QToolButton { border: none; background: transparent; }")
                          .arg(KwTema::css(KwTema::renk())));
        m_satir->setContentsMargins(4, 0, 8, 0);
    } else {
        m_satir->setContentsMargins(4, 4, 8, 4);
        m_geri->setAutoRaise(true);
        m_baslik->setAlignment(Qt::AlignCenter);
    }
    m_geri->setObjectName(QStringLiteral("geriButonu"));
    m_geri->setIcon(KwIkon::ikon(KwIkon::geriOk, ikonRengi(), 24));
    m_geri->setIconSize(QSize(24, 24));
    m_geri->setToolTip(Static::getLangData(QStringLiteral("geri")));
    // A click on the arrow leaves the focus where it was in the page.
    m_geri->setFocusPolicy(Qt::NoFocus);
    connect(m_geri, &QToolButton::clicked, this, &KwAppBar::geriGit);
    m_satir->addWidget(m_geri);
    QFont f = m_baslik->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * (tema ? 1.2 : 1.3));
    m_baslik->setFont(f);
    m_satir->addWidget(m_baslik, 1);
    // Keeps the plain look's title centred while the bar has no action.
    if (!tema)
        m_satir->addSpacing(m_geri->sizeHint().width());
    if (m_sayfa)
        m_sayfa->installEventFilter(this);
}

QColor KwAppBar::ikonRengi() const
{
    return m_gorunum == Gorunum::Tema ? QColor(Qt::white) : KwTema::renk();
}

void KwAppBar::setBaslik(const QString &baslik)
{
    m_baslik->setText(baslik);
}

void KwAppBar::setBaslikWidget(QWidget *w)
{
    m_baslik->hide();
    // The widget takes the title's place in the row with the same stretch. The hidden label stays
    // in the layout, so setBaslik still changes its text without showing it.
    m_satir->insertWidget(m_satir->indexOf(m_baslik), w, 1);
}

void KwAppBar::aksiyonEkle(QWidget *w)
{
    m_satir->addWidget(w);
}

QToolButton *KwAppBar::ikonAksiyonu(char16_t glif, const QString &ad)
{
    auto *b = new QToolButton;
    b->setObjectName(ad);
    b->setAutoRaise(true);
    b->setIcon(KwIkon::ikon(glif, ikonRengi()));
    b->setIconSize(QSize(24, 24));
    aksiyonEkle(b);
    return b;
}

QToolButton *KwAppBar::metinAksiyonu(const QString &metin, const QString &ad)
{
    auto *b = new QToolButton;
    b->setObjectName(ad);
    b->setText(metin);
    b->setAutoRaise(true);
    aksiyonEkle(b);
    return b;
}

void KwAppBar::ayracEkle()
{
    auto *c = new QFrame;
    c->setFrameShape(QFrame::VLine);
    aksiyonEkle(c);
}

void KwAppBar::geriOkunuKaldir()
{
    // Remembered as well as hidden, because showEvent sets the visibility afresh and would bring
    // the arrow back.
    m_geriYok = true;
    m_geri->hide();
}

void KwAppBar::geriGit()
{
    kwGeri(this);
}

bool KwAppBar::eventFilter(QObject *o, QEvent *e)
{
    // A page that comes (back) on top takes the keys, so Escape works without a click first.
    if (o == m_sayfa && e->type() == QEvent::Show) {
        QWidget *odak = QApplication::focusWidget();
        // A field inside the page that already has the focus keeps it; only focus elsewhere, or
        // none, moves to the page.
        if (!odak || !m_sayfa->isAncestorOf(odak))
            m_sayfa->setFocus();
    }
    return QWidget::eventFilter(o, e);
}

void KwAppBar::showEvent(QShowEvent *e)
{
    bool dipte = false;
    if (KwNavigator *nav = KwNavigator::of(this); nav && nav->derinlik() > 0) {
        // Climbs from the bar to its window to see whether the navigator's ustSayfa holds this
        // bar. Only then does the depth speak for this page: at depth 1 the arrow hides, at depth
        // 2 it shows. A bar with no navigator, or outside that page, keeps its arrow.
        for (QWidget *p = this; p && !p->isWindow(); p = p->parentWidget())
            if (nav->ustSayfa() == p)
                dipte = nav->derinlik() == 1;
    }
    m_geri->setVisible(!dipte && !m_geriYok);
    QWidget::showEvent(e);
}
