/*
 * Registers a factory for each of three route pages under its class name. The parameter map is
 * ignored, and each call makes a new page without a parent.
 */
#include "LogoRotaPage.h"
#include "RotaPage.h"
#include "SayfaKayitlari.h"
#include "V806RotaPage.h"

// The route pages other screens open by class name.
void rotaSayfalariniKaydet()
{
    SayfaKayitlari::kaydet(QStringLiteral("RotaPage"), [](const QVariantMap &) -> QWidget * { return new RotaPage; });
    SayfaKayitlari::kaydet(QStringLiteral("LogoRotaPage"), [](const QVariantMap &) -> QWidget * { return new LogoRotaPage; });
    SayfaKayitlari::kaydet(QStringLiteral("V806RotaPage"), [](const QVariantMap &) -> QWidget * { return new V806RotaPage; });
}
