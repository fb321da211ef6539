/*
 * Builds a page's title bar with a back arrow, a centred title and room for actions at the right.
 * A click on the arrow goes to kwGeri, which searches upwards from the bar for the page or dialog
 * to act on.
 */
#include "KwSayfaBasligi.h"

#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwTema.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QToolButton>

KwSayfaBasligi::KwSayfaBasligi(const QString &baslik, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sayfaBasligi"));
    m_satir = new QHBoxLayout(this);
    m_satir->setContentsMargins(4, 4, 8, 4);
    m_geri = new QToolButton;
    m_geri->setObjectName(QStringLiteral("geriButonu"));
    m_geri->setIcon(KwIkon::ikon(KwIkon::geriOk, KwTema::renk(), 24));
    m_geri->setIconSize(QSize(24, 24));
    m_geri->setAutoRaise(true);
    m_geri->setToolTip(Static::getLangData(QStringLiteral("geri")));
    // A click on the arrow leaves the keyboard focus where it was.
    m_geri->setFocusPolicy(Qt::NoFocus);
    connect(m_geri, &QToolButton::clicked, this, [this] { kwGeri(this); });
    m_baslik = new QLabel(baslik);
    m_baslik->setObjectName(QStringLiteral("baslik"));
    m_baslik->setAlignment(Qt::AlignCenter);
    QFont f = m_baslik->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_baslik->setFont(f);
    m_satir->addWidget(m_geri);
    m_satir->addWidget(m_baslik, 1);
    // Keeps the title centred while the bar has no action.
    m_satir->addSpacing(m_geri->sizeHint().width());
}

void KwSayfaBasligi::setBaslik(const QString &baslik)
{
    m_baslik->setText(baslik);
}

void KwSayfaBasligi::eylemEkle(QWidget *eylem)
{
    m_satir->addWidget(eylem);
}

void KwSayfaBasligi::showEvent(QShowEvent *e)
{
    // The arrow hides only when the bar lies in the navigator's top page and that is the sole
    // route; at depth 2 it shows. The walk stops at a window, so a bar in a dialog keeps its
    // arrow. The navigator updates its routes before switching pages, so the depth is already
    // right here.
    bool dipte = false;
    if (KwNavigator *nav = KwNavigator::of(this); nav && nav->derinlik() > 0) {
        for (QWidget *p = this; p && !p->isWindow(); p = p->parentWidget())
            if (nav->ustSayfa() == p)
                dipte = nav->derinlik() == 1;
    }
    m_geri->setVisible(!dipte);
    QWidget::showEvent(e);
}
