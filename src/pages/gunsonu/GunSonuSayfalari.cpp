#include "GunSonuPage.h"
#include "SayfaKayitlari.h"

// The day-end pages other screens open by class name.
void gunSonuSayfalariniKaydet()
{
    SayfaKayitlari::kaydet(QStringLiteral("GunSonuPage"), [](const QVariantMap &) -> QWidget * { return new GunSonuPage; });
}
