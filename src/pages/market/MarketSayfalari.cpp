#include "FiyatKontrolPage.h"
#include "MarketAnasayfaPage.h"
#include "SayfaKayitlari.h"

// The pages of this area that other screens open by class name.
void marketSayfalariniKaydet()
{
    SayfaKayitlari::kaydet(
        QStringLiteral("MarketAnasayfaPage"), [](const QVariantMap &) -> QWidget * { return new MarketAnasayfaPage; });
    SayfaKayitlari::kaydet(
        QStringLiteral("FiyatKontrolPage"), [](const QVariantMap &) -> QWidget * { return new FiyatKontrolPage; });
}
