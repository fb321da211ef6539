#include "KwAramaSecenekleri.h"

#include "BllViewStokKarti.h"
#include "KwIkon.h"
#include "Static.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <memory>

QToolButton *KwAramaSecenekleri::dugme(QVariantMap *parametreler, std::function<void()> degisti, int trCode)
{
    auto menu = BllViewStokKarti().aramaParametre(parametreler, std::move(degisti), trCode);
    if (!menu)
        return nullptr;
    auto *tus = new QToolButton;
    tus->setObjectName(QStringLiteral("aramaSecenekleri"));
    tus->setIcon(KwIkon::ikon(KwIkon::filtre, QColor(33, 33, 33)));
    tus->setPopupMode(QToolButton::InstantPopup);
    auto *m = new QMenu(tus);
    auto girdiler = std::make_shared<AramaParametreMenusu>(*menu);
    for (const AramaSecenegi &g : girdiler->girdiler()) {
        QAction *eylem = m->addAction(Static::getLangData(g.baslik));
        eylem->setCheckable(true);
        eylem->setChecked(girdiler->deger(g.anahtar));
        eylem->setObjectName(g.anahtar);
        QObject::connect(
            eylem, &QAction::toggled, tus, [girdiler, k = g.anahtar](bool v) { girdiler->degistir(k, v); });
        if (g.ayracVar)
            m->addSeparator();
    }
    tus->setMenu(m);
    return tus;
}
