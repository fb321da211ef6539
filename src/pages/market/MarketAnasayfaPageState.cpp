/*
 * Decides which tiles the store home offers and what a tap does. The constructor fills sayfalar
 * from the saved user and rights, gorunenler filters it for the page, and getCard receives one of
 * those entries back and either opens a route or runs the stock reset.
 */
#include "MarketAnasayfaPageState.h"

#include "KavDeger.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KwNavigator.h"
#include "Static.h"
#include "Yetki.h"

namespace {

QVariantMap kutu(const QString &ad, char16_t ikon, const char *bilesen, bool aktif)
{
    return { { L("PAGE_NAME"), ad }, { L("PAGE_ION_ICON"), int(ikon) }, { L("PAGE_COMPONENT"), L(bilesen) },
        { L("ACTIVE"), aktif } };
}

} // namespace

MarketAnasayfaPageState::MarketAnasayfaPageState(QObject *parent)
    : QObject(parent)
{
    // A missing AUTH_ID counts as 0, so the user is not treated as a manager.
    const bool yonetici = KavDeger::tamsayi(KavLocalStorage().personel().value(L("AUTH_ID")), 0) == 1;
    // Each missing level of the rights document yields an empty map, so the right below falls back
    // to 0 and its tile is left out.
    const QVariantMap ambar = Yetki().kayitliBelge().value(L("YETKI_ROOT")).toMap().value(L("AMBAR_YETKI")).toMap();
    const auto D = [](const char *s) { return Static::getLangData(L(s)); };
    sayfalar << kutu(D("sayim"), 0xe8f9, "/SayimPage", true) // backpack
             << kutu(D("sayim_listesi"), 0xe06f, "/SayimListesiPage", true) // note
             << kutu(D("fiyat_kontrol"), 0xe8f4, "/FiyatKontrolPage", true) // visibility
             << kutu(D("sayilmayan_urunler"), 0xe8d5, "/SayilmayanUrunlerPage", true); // data_usage
    // The reset tile passes two gates: the warehouse right puts it in the list, and yonetici makes
    // it visible. The serial and lot tile needs yonetici alone.
    if (KavDeger::tamsayi(ambar.value(L("STOKLARI_SIFIRLAYABILSIN")), 0) == 1)
        sayfalar << kutu(D("stoklari_sifirla"), 0xe627, "depoStokSifirla", yonetici); // sync
    sayfalar << kutu(D("Seri-lot sayım"), 0xe8b6, "/seriLotSayimPage", yonetici); // search
}

// Keeps the order of sayfalar, which is therefore the order in the grid.
QList<QVariantMap> MarketAnasayfaPageState::gorunenler() const
{
    QList<QVariantMap> l;
    for (const QVariantMap &s : sayfalar)
        if (s.value(L("ACTIVE")).toBool())
            l << s;
    return l;
}

QCoro::Task<void> MarketAnasayfaPageState::getCard(QVariantMap sayfa)
{
    const QString bilesen = sayfa.value(L("PAGE_COMPONENT")).toString();
    // A leading slash marks a route. Other names are actions that must be matched by hand below;
    // an unknown one does nothing.
    if (bilesen.startsWith(QLatin1Char('/'))) {
        // The home does not wait for the page it opens.
        if (KwNavigator *nav = KwNavigator::of(baglam))
            nav->pushNamed(bilesen);
        co_return;
    }
    if (bilesen == QLatin1String("depoStokSifirla"))
        co_await m_stokFis.stokSifirlamaIslemleri();
}
