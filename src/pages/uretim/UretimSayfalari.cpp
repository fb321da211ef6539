/*
 * Registers the production pages under text names, each with a factory that builds the page from a
 * map of arguments. Nothing is constructed at registration; a page comes into being when its
 * factory is called. The names and argument keys are plain strings that the compiler cannot check,
 * so a change here must be matched wherever a page is opened. Registration has to run before the
 * first of these names is looked up.
 */
#include "SayfaKayitlari.h"
#include "diger_malzeme_fisleri/DigerMalzemeFisleriPage.h"
#include "recete_kalem_detay/UretimReceteKalemDetayPage.h"
#include "recete_kullanici_degiskenleri/ReceteKullaniciDegiskenleriPage.h"
#include "recete_yonetim/UretimReceteYonetimPage.h"
#include "toplu_uretim/TopluUretimPage.h"
#include "uretim_anasayfa/UretimAnasayfaPage.h"
#include "uretim_ihtiyac/UretimIhtiyacPage.h"
#include "uretim_maliyetlendirme/UretimMaliyetlendirmePage.h"
#include "uretim_parametre/UretimParametrePage.h"
#include "uretim_raporlari/UretimRaporlariPage.h"
#include "uretim_receteleri/UretimReceteleriPage.h"
#include "uretim_satistan/UretimSatistanPage.h"

// The production pages, opened by the home, by one another and by the bulk run.
void uretimSayfalariniKaydet()
{
    // The factory ignores its arguments and returns a new page without a parent, so ownership
    // passes to whoever called it.
    SayfaKayitlari::kaydet(
        QStringLiteral("UretimAnasayfaPage"), [](const QVariantMap &) -> QWidget * { return new UretimAnasayfaPage; });
    SayfaKayitlari::kaydet(QStringLiteral("UretimReceteleriPage"),
        [](const QVariantMap &) -> QWidget * { return new UretimReceteleriPage; });
    // {recete, urun, receteDetaylari, kaydetmedenDondur, miktar}
    SayfaKayitlari::kaydet(QStringLiteral("UretimReceteYonetimPage"), [](const QVariantMap &a) -> QWidget * {
        // This page takes several arguments, so the map is first turned into one typed structure;
        // the other factories pick out a single key themselves.
        return new UretimReceteYonetimPage(UretimReceteYonetimArgumanlari::haritadan(a));
    });
    // {detay: one recipe line}
    SayfaKayitlari::kaydet(QStringLiteral("UretimReceteKalemDetayPage"), [](const QVariantMap &a) -> QWidget * {
        // A missing or unsuitable value becomes an empty map here, so the page is still built,
        // only without a line to show.
        return new UretimReceteKalemDetayPage(a.value(QStringLiteral("detay")).toMap());
    });
    // {masterJson: the recipe header}
    SayfaKayitlari::kaydet(QStringLiteral("ReceteKullaniciDegiskenleriPage"), [](const QVariantMap &a) -> QWidget * {
        return new ReceteKullaniciDegiskenleriPage(a.value(QStringLiteral("masterJson")).toMap());
    });
    // {recete}
    SayfaKayitlari::kaydet(QStringLiteral("UretimIhtiyacPage"), [](const QVariantMap &a) -> QWidget * {
        return new UretimIhtiyacPage(a.value(QStringLiteral("recete")).toMap());
    });
    // {recete}
    SayfaKayitlari::kaydet(QStringLiteral("UretimParametrePage"), [](const QVariantMap &a) -> QWidget * {
        return new UretimParametrePage(a.value(QStringLiteral("recete")).toMap());
    });
    SayfaKayitlari::kaydet(
        QStringLiteral("UretimSatistanPage"), [](const QVariantMap &) -> QWidget * { return new UretimSatistanPage; });
    SayfaKayitlari::kaydet(
        QStringLiteral("UretimRaporlariPage"), [](const QVariantMap &) -> QWidget * { return new UretimRaporlariPage; });
    SayfaKayitlari::kaydet(
        QStringLiteral("TopluUretimPage"), [](const QVariantMap &) -> QWidget * { return new TopluUretimPage; });
    // {satirlar: the bulk rows that have a recipe}
    SayfaKayitlari::kaydet(QStringLiteral("TopluUretimOnayPage"), [](const QVariantMap &a) -> QWidget * {
        // Each entry is unpacked from its variant in order. An entry that is not a map becomes an
        // empty row instead of being dropped, so three entries always give three rows; a missing
        // key gives an empty list.
        QList<QVariantMap> l;
        for (const QVariant &v : a.value(QStringLiteral("satirlar")).toList())
            l << v.toMap();
        return new TopluUretimOnayPage(l);
    });
    SayfaKayitlari::kaydet(QStringLiteral("UretimMaliyetlendirmePage"),
        [](const QVariantMap &) -> QWidget * { return new UretimMaliyetlendirmePage; });
    SayfaKayitlari::kaydet(QStringLiteral("DigerMalzemeFisleriPage"),
        [](const QVariantMap &) -> QWidget * { return new DigerMalzemeFisleriPage; });
}
