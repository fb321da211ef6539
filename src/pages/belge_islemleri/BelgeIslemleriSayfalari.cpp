#include "SayfaKayitlari.h"

#include "belge_no/BelgeNoPage.h"

// The pages of this area that other screens open by class name.
void belgeIslemleriSayfalariniKaydet()
{
    SayfaKayitlari::kaydet(QStringLiteral("BelgeNoPage"), [](const QVariantMap &) { return new BelgeNoPage; });
}
