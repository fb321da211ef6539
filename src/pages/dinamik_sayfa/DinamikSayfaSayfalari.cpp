#include "DinamikSayfaPage.h"
#include "SayfaKayitlari.h"

// The dynamic page view, opened by the home page, the customer menu and the page list.
void dinamikSayfaSayfalariniKaydet()
{
    // {sayfa: the dynamic page record (PAGE_ID or ID, PAGE_NAME), parametre: text, may be empty}
    SayfaKayitlari::kaydet(QStringLiteral("DinamikSayfaPage"), [](const QVariantMap &a) -> QWidget * {
        return new DinamikSayfaPage(
            a.value(QStringLiteral("sayfa")).toMap(), a.value(QStringLiteral("parametre")).toString());
    });
}
