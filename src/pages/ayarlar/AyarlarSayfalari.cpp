/*
 * Fills the SayfaKayitlari register with factories for eight settings pages, each under its class
 * name as text. The code that opens a page hands over that text, so a renamed class still has to
 * be found under the string its callers use.
 */
#include "AramaParametreleriWidget.h"
#include "AyarKatalogaUrunAtamasiPage.h"
#include "AyarV604Page.h"
#include "AyarlarPage.h"
#include "AyarSistemPage.h"
#include "ErrorLogScreen.h"
#include "SayfaKayitlari.h"
#include "TahsilatOdemeGonderimSekliWidget.h"
#include "TeraziBarkodDegerPage.h"

// The settings pages other screens open by class name.
void ayarlarSayfalariniKaydet()
{
    // The lambda runs when a page is asked for, so its constructor reads the settings as they are
    // then. It ignores the argument map and returns a widget without a parent.
    SayfaKayitlari::kaydet(QStringLiteral("AyarlarPage"), [](const QVariantMap &) -> QWidget * { return new AyarlarPage; });
    SayfaKayitlari::kaydet(
        QStringLiteral("ErrorLogScreen"), [](const QVariantMap &) -> QWidget * { return new ErrorLogScreen; });
    SayfaKayitlari::kaydet(QStringLiteral("TeraziBarkodDegerPage"),
        [](const QVariantMap &) -> QWidget * { return new TeraziBarkodDegerPage; });
    SayfaKayitlari::kaydet(QStringLiteral("TahsilatOdemeGonderimSekliWidget"),
        [](const QVariantMap &) -> QWidget * { return new TahsilatOdemeGonderimSekliWidget; });
    SayfaKayitlari::kaydet(QStringLiteral("AramaParametreleriWidget"),
        [](const QVariantMap &) -> QWidget * { return new AramaParametreleriWidget; });
    SayfaKayitlari::kaydet(
        QStringLiteral("AyarSistemPage"), [](const QVariantMap &) -> QWidget * { return new AyarSistemPage; });
    SayfaKayitlari::kaydet(
        QStringLiteral("AyarV604Page"), [](const QVariantMap &) -> QWidget * { return new AyarV604Page; });
    SayfaKayitlari::kaydet(QStringLiteral("AyarKatalogaUrunAtamasiPage"),
        [](const QVariantMap &) -> QWidget * { return new AyarKatalogaUrunAtamasiPage; });
}
