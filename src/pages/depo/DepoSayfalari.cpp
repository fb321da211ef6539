#include "DepoListePage.h"
#include "DepoStokListePage.h"
#include "DepoTransferiPage.h"
#include "SayfaKayitlari.h"

// The pages of this area that other screens open by class name.
void depoSayfalariniKaydet()
{
    // {satirlar: the lines to preload, kaynakDepo, hedefDepo, fisNo}, each may be absent.
    SayfaKayitlari::kaydet(QStringLiteral("DepoTransferiPage"), [](const QVariantMap &a) -> QWidget * {
        return new DepoTransferiPage(DepoTransferiArgumanlari::haritadan(a));
    });
    SayfaKayitlari::kaydet(
        QStringLiteral("DepoListePage"), [](const QVariantMap &) -> QWidget * { return new DepoListePage; });
    SayfaKayitlari::kaydet(
        QStringLiteral("DepoStokListePage"), [](const QVariantMap &) -> QWidget * { return new DepoStokListePage; });
}
