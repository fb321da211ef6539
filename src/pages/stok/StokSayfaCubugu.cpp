/*
 * Builds the title row and gives its arrow and the page's back rule one shared action. A caller's
 * own action replaces the default closing, so it must close the page itself if that is wanted.
 */
#include "StokSayfaCubugu.h"

#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwTema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

namespace {
constexpr char16_t geriIkonu = 0xe5c4;
}

StokSayfaCubugu::StokSayfaCubugu(QWidget *sayfa, const QString &baslik, std::function<void()> geri)
    : QWidget(sayfa), m_baslik(new QLabel(baslik))
{
    setObjectName(QStringLiteral("baslikCubugu"));
    // The action is copied into the back rule as well, so it holds the page weakly and does
    // nothing by default once the page is gone.
    QPointer<QWidget> s(sayfa);
    auto eylem = [s, geri = std::move(geri)] {
        if (geri)
            geri();
        else if (s)
            kwSayfaKapat(s, QVariant());
    };
    auto *satir = new QHBoxLayout(this);
    satir->setContentsMargins(4, 4, 4, 4);
    auto *ok = new QToolButton;
    ok->setObjectName(QStringLiteral("geriButonu"));
    ok->setIcon(KwIkon::ikon(geriIkonu, KwTema::renk()));
    ok->setAutoRaise(true);
    connect(ok, &QToolButton::clicked, this, eylem);
    satir->addWidget(ok);
    m_baslik->setObjectName(QStringLiteral("baslik"));
    QFont f = m_baslik->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.25);
    m_baslik->setFont(f);
    // The title takes the spare width, which pushes widgets added later to the right end.
    satir->addWidget(m_baslik, 1);
    kwGeriKuraliKur(sayfa, eylem);
}

void StokSayfaCubugu::setBaslik(const QString &baslik)
{
    m_baslik->setText(baslik);
}

void StokSayfaCubugu::ekle(QWidget *w)
{
    // The cast relies on the constructor having installed a QHBoxLayout.
    static_cast<QHBoxLayout *>(layout())->addWidget(w);
}
