#include "SayfaKayitlari.h"

#include "belge_kod_tanimlari/BelgeKodTanimlariPage.h"
#include "belge_no/BelgeNoPage.h"

// The pages of this area that other screens open by class name.
void belgeIslemleriSayfalariniKaydet()
{
    SayfaKayitlari::kaydet(QStringLiteral("BelgeNoPage"), [](const QVariantMap &) { return new BelgeNoPage; });
    // {tur, varyant, bayrak1 … bayrak5, kodTipi}
    SayfaKayitlari::kaydet(QStringLiteral("BelgeKodTanimlariPage"), [](const QVariantMap &a) -> QWidget * {
        return new BelgeKodTanimlariPage(BelgeKodTanimlariPage::secimArgumanlardan(a));
    });
}
