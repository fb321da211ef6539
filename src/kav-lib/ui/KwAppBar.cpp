#include "KwAppBar.h"

#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwTema.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace {
constexpr char16_t geriOku = 0xe5c4; // arrow_back
}

KwAppBar::KwAppBar(QWidget *sayfa, const QString &baslik, QWidget *parent)
    : QWidget(parent)
    , m_sayfa(sayfa)
    , m_satir(new QHBoxLayout(this))
    , m_geri(new QToolButton)
    , m_baslik(new QLabel(baslik))
{
    setObjectName(QStringLiteral("kwAppBar"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(yukseklik);
    setStyleSheet(QStringLiteral("QWidget#kwAppBar { background: %1; } QWidget#kwAppBar QLabel { color: white; }"
                                 " QWidget#kwAppBar QToolButton { border: none; background: transparent; }")
                      .arg(KwTema::css(KwTema::renk())));
    m_satir->setContentsMargins(4, 0, 8, 0);
    m_geri->setObjectName(QStringLiteral("geriButonu"));
    m_geri->setIcon(KwIkon::ikon(geriOku, Qt::white));
    m_geri->setIconSize(QSize(24, 24));
    m_geri->setFocusPolicy(Qt::NoFocus);
    connect(m_geri, &QToolButton::clicked, this, &KwAppBar::geriGit);
    m_satir->addWidget(m_geri);
    m_baslik->setObjectName(QStringLiteral("sayfaBasligi"));
    QFont f = m_baslik->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    m_baslik->setFont(f);
    m_satir->addWidget(m_baslik, 1);

    if (m_sayfa) {
        // The navigator owns the back keys; the bar's rule goes with the page.
        kwGeriKuraliKur(m_sayfa, [this] { geriGit(); });
        m_sayfa->installEventFilter(this);
    }
}

void KwAppBar::setBaslikWidget(QWidget *w)
{
    m_baslik->hide();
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
    b->setIcon(KwIkon::ikon(glif, Qt::white));
    b->setIconSize(QSize(24, 24));
    aksiyonEkle(b);
    return b;
}

void KwAppBar::geriGit()
{
    if (geri) {
        geri();
        return;
    }
    kwSayfaKapat(m_sayfa);
}

bool KwAppBar::eventFilter(QObject *o, QEvent *e)
{
    // A page that comes (back) on top takes the keys, so Escape works without a click first.
    if (o == m_sayfa && e->type() == QEvent::Show) {
        QWidget *odak = QApplication::focusWidget();
        if (!odak || !m_sayfa->isAncestorOf(odak))
            m_sayfa->setFocus();
    }
    return QWidget::eventFilter(o, e);
}
