/*
 * Fills the page registry with a factory for each retail page, keyed by class name, so that an
 * opener needs the name and a map of arguments but not the page's header. Pages without arguments
 * get a lambda that ignores the map, while the others pass the map to their own static
 * argumanlardan. The registration has to run before a page is opened by its name.
 */
#include "DetayliOdemePage.h"
#include "IslemOnayPage.h"
#include "PerakendeGunsonuPage.h"
#include "PerakendeMaliyetPage.h"
#include "fatura_fis_islemleri/KartIzgarasiPage.h"
#include "torba_cari/TorbaCariListesiPage.h"
#include "torba_cari/TorbaCariYonetimPage.h"
#include "PerakendePage.h"
#include "PerakendeTeraziMiktarPage.h"
#include "SayfaKayitlari.h"
#include "TempStokListesiPage.h"

// The retail pages that other screens and the route table open by class name.
void perakendeSayfalariniKaydet()
{
    // The factory runs when the page is asked for and makes a new object for each call, so no
    // state carries over from an earlier opening.
    SayfaKayitlari::kaydet(QStringLiteral("PerakendePage"), [](const QVariantMap &) { return new PerakendePage; });
    SayfaKayitlari::kaydet(
        QStringLiteral("PerakendeTeraziMiktarPage"), [](const QVariantMap &) { return new PerakendeTeraziMiktarPage; });
    SayfaKayitlari::kaydet(
        QStringLiteral("TempStokListesiPage"), [](const QVariantMap &) { return new TempStokListesiPage; });
    // {eFatura, tutarMetni, odemeTuru, iade}
    SayfaKayitlari::kaydet(QStringLiteral("IslemOnayPage"), &IslemOnayPage::argumanlardan);
    // {bankaHesaplari, GENEL_TOPLAM, TOPLAM_ISKONTO, DOVIZ_GENEL_TOPLAM, cari, araSatis, iade}
    SayfaKayitlari::kaydet(QStringLiteral("DetayliOdemePage"), &DetayliOdemePage::argumanlardan);
    // {hesaplar}
    SayfaKayitlari::kaydet(QStringLiteral("BankaHesapListesiPage"), &BankaHesapListesiPage::argumanlardan);
    // {planlar}
    SayfaKayitlari::kaydet(QStringLiteral("OdemePlanListesiPage"), &OdemePlanListesiPage::argumanlardan);
    // {rapor, stokHareketleri}
    SayfaKayitlari::kaydet(QStringLiteral("PerakendeGunsonuPage"), &PerakendeGunsonuPage::argumanlardan);
    // {satirlar}
    SayfaKayitlari::kaydet(QStringLiteral("PerakendeMaliyetPage"), &PerakendeMaliyetPage::argumanlardan);
    SayfaKayitlari::kaydet(
        QStringLiteral("TorbaCariYonetimPage"), [](const QVariantMap &) { return new TorbaCariYonetimPage; });
    // The buyer form opens this list by exactly this string, in torbaCariSec; renaming it here
    // alone would break that call.
    SayfaKayitlari::kaydet(
        QStringLiteral("TorbaCariListesiPage"), [](const QVariantMap &) { return new TorbaCariListesiPage; });
}
