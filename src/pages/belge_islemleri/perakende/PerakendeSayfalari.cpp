#include "PerakendePage.h"
#include "PerakendeTeraziMiktarPage.h"
#include "SayfaKayitlari.h"
#include "TempStokListesiPage.h"

// The retail pages that other screens and the route table open by class name.
void perakendeSayfalariniKaydet()
{
    SayfaKayitlari::kaydet(QStringLiteral("PerakendePage"), [](const QVariantMap &) { return new PerakendePage; });
    SayfaKayitlari::kaydet(
        QStringLiteral("PerakendeTeraziMiktarPage"), [](const QVariantMap &) { return new PerakendeTeraziMiktarPage; });
    SayfaKayitlari::kaydet(
        QStringLiteral("TempStokListesiPage"), [](const QVariantMap &) { return new TempStokListesiPage; });
}
