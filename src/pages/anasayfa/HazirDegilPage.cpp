#include "HazirDegilPage.h"

#include "KwAppBar.h"
#include "Static.h"

#include <QLabel>
#include <QVBoxLayout>

HazirDegilPage::HazirDegilPage(const QString &pageComponent, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hazirDegil:") + pageComponent);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // A class name with no text of its own is a code name, not a title to show.
    const QString baslik = Static::getLangData(pageComponent);
    l->addWidget(new KwAppBar(this, baslik == pageComponent ? QString() : baslik, KwAppBar::Gorunum::Sade));
    auto *yazi = new QLabel(Static::getLangData(QStringLiteral("sayfa_hazir_degil")));
    yazi->setObjectName(QStringLiteral("hazirDegilMetni"));
    l->addWidget(yazi, 1, Qt::AlignCenter);
}
