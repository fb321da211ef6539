/*
 * Registers a factory for each distribution page under the page's name, so that pages can be
 * opened by name with a map of arguments. A factory reads what it needs from the map and returns a
 * new page without a parent, which leaves ownership to the caller. The names have to match those
 * used elsewhere, such as the boxes of SevkveDagitimPage or the route menu's RotaDetayListesiPage.
 */
#include "AdresListesiPage.h"
#include "AracTanimiPage.h"
#include "DagitimEmriDetaylarPage.h"
#include "DagitimEmriPage.h"
#include "DagitimRotasiPage.h"
#include "KavDeger.h"
#include "MusteriDagilimiPage.h"
#include "SayfaKayitlari.h"
#include "SevkveDagitimPage.h"
#include "SoforBilgileriPage.h"
#include "TeslimatListesiPage.h"

namespace {

// The match is exact and case-sensitive; a missing key or any other text gives the standard mode.
EnmSayfaTip mod(const QVariantMap &a)
{
    return a.value(QStringLiteral("sayfaTipi")).toString() == QLatin1String("tekliSecim") ? EnmSayfaTip::tekliSecim
                                                                                          : EnmSayfaTip::standart;
}

} // namespace

// The distribution pages, opened by their routes and by one another.
void sevkDagitimSayfalariniKaydet()
{
    // No page is built at this point, only when the factory runs; the registration must therefore
    // come before the first opening by this name.
    SayfaKayitlari::kaydet(QStringLiteral("SevkveDagitimPage"),
        [](const QVariantMap &) -> QWidget * { return new SevkveDagitimPage; });
    // {sayfaTipi: "standart" or "tekliSecim"} for the three lists below
    SayfaKayitlari::kaydet(QStringLiteral("AracTanimiPage"),
        [](const QVariantMap &a) -> QWidget * { return new AracTanimiPage(mod(a)); });
    SayfaKayitlari::kaydet(QStringLiteral("DagitimRotasiPage"),
        [](const QVariantMap &a) -> QWidget * { return new DagitimRotasiPage(mod(a)); });
    SayfaKayitlari::kaydet(QStringLiteral("DagitimEmriPage"),
        [](const QVariantMap &a) -> QWidget * { return new DagitimEmriPage(mod(a)); });
    SayfaKayitlari::kaydet(QStringLiteral("SoforBilgileriPage"),
        [](const QVariantMap &) -> QWidget * { return new SoforBilgileriPage; });
    // {secim: the action menu on a tap, dagitimEmri: the order's ID, -1 for all}
    SayfaKayitlari::kaydet(QStringLiteral("TeslimatListesiPage"), [](const QVariantMap &a) -> QWidget * {
        // A missing secim reads as false, and -1 is the fallback for the order, so an empty map
        // opens the list without the menu and for all orders.
        return new TeslimatListesiPage(a.value(QStringLiteral("secim")).toBool(),
            KavDeger::tamsayi(a.value(QStringLiteral("dagitimEmri")), -1));
    });
    SayfaKayitlari::kaydet(QStringLiteral("MusteriDagilimiPage"),
        [](const QVariantMap &) -> QWidget * { return new MusteriDagilimiPage; });
    SayfaKayitlari::kaydet(QStringLiteral("UrunToplamaPage"),
        [](const QVariantMap &) -> QWidget * { return new UrunToplamaPage; });
    SayfaKayitlari::kaydet(QStringLiteral("UrunTeslimatPage"),
        [](const QVariantMap &) -> QWidget * { return new UrunTeslimatPage; });
    // {emir: the delivery-order row}
    SayfaKayitlari::kaydet(QStringLiteral("DagitimEmriDetaylarPage"), [](const QVariantMap &a) -> QWidget * {
        // A missing or wrongly typed emir becomes an empty map, so the page is still created, but
        // with no order data.
        return new DagitimEmriDetaylarPage(a.value(QStringLiteral("emir")).toMap());
    });
    // {rota: the route row}
    SayfaKayitlari::kaydet(QStringLiteral("RotaDetayListesiPage"), [](const QVariantMap &a) -> QWidget * {
        // The key must stay "rota", as the route list's islemMenu passes its row under that name.
        return new RotaDetayListesiPage(a.value(QStringLiteral("rota")).toMap());
    });
}
