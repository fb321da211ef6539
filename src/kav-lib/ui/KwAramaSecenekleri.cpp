/*
 * Builds the search options button and its drop-down menu of ticks. The options come from
 * aramaParametre; each becomes a checkable action whose toggle is passed to degistir under the
 * option's key. The menu subclass handles mouse and key choices itself, so that ticking does not
 * close the menu.
 */
#include "KwAramaSecenekleri.h"

#include "BllViewStokKarti.h"
#include "KwIkon.h"
#include "Static.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <memory>

namespace {

// A tick changes one option and the menu stays open, so several can be set in one go and
// Escape (or a click outside) is what closes it.
class AcikKalanMenu : public QMenu
{
public:
    using QMenu::QMenu;

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // QMenu's own handler would trigger the action and close the menu, so it runs only when
        // nothing was toggled.
        if (!isaretle(actionAt(e->position().toPoint())))
            QMenu::mouseReleaseEvent(e);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        const bool secTusu = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
        if (!secTusu || !isaretle(activeAction()))
            QMenu::keyPressEvent(e);
    }

private:
    static bool isaretle(QAction *a)
    {
        // Separators, disabled entries and a release outside the entries fall back to QMenu.
        if (!a || !a->isCheckable() || !a->isEnabled())
            return false;
        a->toggle();
        return true;
    }
};

} // namespace

QToolButton *KwAramaSecenekleri::dugme(QVariantMap *parametreler, std::function<void()> degisti, int trCode)
{
    auto menu = BllViewStokKarti().aramaParametre(parametreler, std::move(degisti), trCode);
    if (!menu)
        return nullptr;
    auto *tus = new QToolButton;
    tus->setObjectName(QStringLiteral("aramaSecenekleri"));
    tus->setIcon(KwIkon::ikon(KwIkon::filtre, QColor(33, 33, 33)));
    tus->setPopupMode(QToolButton::InstantPopup);
    auto *m = new AcikKalanMenu(tus);
    // Shared by the toggle handlers, which need the options long after this function has returned.
    auto girdiler = std::make_shared<AramaParametreMenusu>(*menu);
    for (const AramaSecenegi &g : girdiler->girdiler()) {
        QAction *eylem = m->addAction(Static::getLangData(g.baslik));
        eylem->setCheckable(true);
        // Set before the connection is made, so filling in the starting state does not count as a
        // change by the user.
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
