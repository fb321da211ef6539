#include "BildirimListesiPage.h"
#include "KullaniciDuyurulariPage.h"
#include "SayfaKayitlari.h"

// The notification pages other screens open by class name.
void bildirimSayfalariniKaydet()
{
    SayfaKayitlari::kaydet(QStringLiteral("BildirimListesiPage"),
        [](const QVariantMap &) -> QWidget * { return new BildirimListesiPage; });
    SayfaKayitlari::kaydet(QStringLiteral("KullaniciDuyurulariPage"),
        [](const QVariantMap &) -> QWidget * { return new KullaniciDuyurulariPage; });
}
