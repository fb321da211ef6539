/*
 * Maps the named routes of the application to pages and builds the page for a route. tablo() holds
 * the fixed list of route name, page class, arguments and readiness; bul() searches it and
 * sayfaYap() turns the row found into a new widget, either directly, through SayfaKayitlari, or as
 * a HazirDegilPage. The root walks the same list to register its routes and calls sayfaYap() again
 * each time one is opened, so a row added to the table needs no second entry on the navigator's
 * side.
 */
#include "V806Rotalar.h"

#include "AnasayfaPage.h"
#include "GirisPage.h"
#include "HazirDegilPage.h"
#include "SayfaKayitlari.h"
#include "SyncPage.h"

#include <QHash>

// Route name and class name are separate keys and need not agree: "/TalepFisleriPage" opens
// TalepFisListePage. Several routes may also share a class and differ only in arguments:
// "/SiparislerPage", "/FaturalarPage" and "/IrsaliyelerPage" all open BelgeListesiPage, with modul
// 1, 2 and 3, and "/OrviaSiparisler" is modul 1 again with baslangicSekmesi 1 instead of 0.
// Integers are written as qint64 so that the variants hold that type and not int. A QVariant()
// entry keeps its key in the map with an invalid value, so contains() is true although value()
// looks the same as for a missing key.
const QList<RotaTanimi> &V806Rotalar::tablo()
{
    // In the order the root declares them. hazir false: the page's subsystem is not built
    // yet and the route opens HazirDegilPage under its own title.
    static const QList<RotaTanimi> t {
        { QStringLiteral("/girisPage"), QStringLiteral("GirisPage"), {}, true },
        { QStringLiteral("/bildirimPage"), QStringLiteral("BildirimListesiPage"), {}, true },
        { QStringLiteral("/anasayfa"), QStringLiteral("AnasayfaPage"), {}, true },
        // Browse mode; the device setting chooses the online search.
        { QStringLiteral("/StokListePage"), QStringLiteral("StokListePage"),
            { { QStringLiteral("cokluUrunSecimi"), true }, { QStringLiteral("onlineArama"), QVariant() },
                { QStringLiteral("sayfaModu"), qint64(0) }, { QStringLiteral("belgeTipi"), qint64(-1) },
                { QStringLiteral("bulunanUrunler"), QVariant() }, { QStringLiteral("cariKart"), QVariant() },
                { QStringLiteral("baslangicFiltresi"), QVariant() }, { QStringLiteral("haricUrunRefleri"), QVariant() },
                { QStringLiteral("tumunuSecGoster"), false } },
            true },
        { QStringLiteral("/MusteriListePage"), QStringLiteral("MusteriListePage"),
            { { QStringLiteral("mod"), qint64(0) } }, true },
        { QStringLiteral("/TupGazIslemAnasayfaPage"), QStringLiteral("OrviaAnasayfaPage"), {}, true },
        { QStringLiteral("/AyarlarPage"), QStringLiteral("AyarlarPage"), {}, true },
        { QStringLiteral("/DepoStoklariPage"), QStringLiteral("DepoStokListePage"), {}, true },
        { QStringLiteral("/SiparislerPage"), QStringLiteral("BelgeListesiPage"),
            { { QStringLiteral("sayfaTipi"), QStringLiteral("standart") }, { QStringLiteral("tamSayfa"), true },
                { QStringLiteral("musteri"), qint64(-1) }, { QStringLiteral("modul"), qint64(1) },
                { QStringLiteral("baslangicSekmesi"), qint64(0) } },
            true },
        { QStringLiteral("/FaturalarPage"), QStringLiteral("BelgeListesiPage"),
            { { QStringLiteral("sayfaTipi"), QStringLiteral("standart") }, { QStringLiteral("tamSayfa"), true },
                { QStringLiteral("musteri"), qint64(-1) }, { QStringLiteral("modul"), qint64(2) },
                { QStringLiteral("baslangicSekmesi"), qint64(0) } },
            true },
        { QStringLiteral("/IrsaliyelerPage"), QStringLiteral("BelgeListesiPage"),
            { { QStringLiteral("sayfaTipi"), QStringLiteral("standart") }, { QStringLiteral("tamSayfa"), true },
                { QStringLiteral("musteri"), qint64(-1) }, { QStringLiteral("modul"), qint64(3) },
                { QStringLiteral("baslangicSekmesi"), qint64(0) } },
            true },
        { QStringLiteral("/AnaRaporlarPage"), QStringLiteral("AnaRaporlarPage"), {}, true },
        { QStringLiteral("/SyncPage"), QStringLiteral("SyncPage"), {}, true },
        { QStringLiteral("/SiparisOnaylamaPage"), QStringLiteral("OnaylamaPage"), {}, true },
        { QStringLiteral("/PerakendeIslemleriPage"), QStringLiteral("PerakendePage"), {}, true },
        { QStringLiteral("/TahsilatlarPage"), QStringLiteral("BelgeListesiTahsilatPage"), {}, true },
        { QStringLiteral("/MarketPage"), QStringLiteral("MarketAnasayfaPage"), {}, true },
        { QStringLiteral("/SayimPage"), QStringLiteral("SayimPage"),
            { { QStringLiteral("urun"), qint64(-1) }, { QStringLiteral("depo"), qint64(-1) } }, true },
        { QStringLiteral("/ZiyaretAnasayfaPage"), QStringLiteral("ZiyaretlerPage"), {}, true },
        { QStringLiteral("/SayimListesiPage"), QStringLiteral("SayimListesiPage"), {}, true },
        { QStringLiteral("/FiyatKontrolPage"), QStringLiteral("FiyatKontrolPage"), {}, true },
        { QStringLiteral("/SevkIslemleriPage"), QStringLiteral("SevkIslemleriAnasayfaPage"), {}, true },
        { QStringLiteral("/Musteri360Page"), QStringLiteral("Musteri360Page"),
            { { QStringLiteral("musteri"), qint64(-1) }, { QStringLiteral("gorunum"), qint64(1) } }, true },
        { QStringLiteral("/RotaPage"), QStringLiteral("RotaPage"), {}, true },
        { QStringLiteral("/YonetimKisayollarPage"), QStringLiteral("YonetimAnasayfaPage"), {}, true },
        { QStringLiteral("/UretimAnaSayfaPage"), QStringLiteral("UretimAnasayfaPage"), {}, true },
        { QStringLiteral("/KontrolluSevkPageSiparisIrsaliye"), QStringLiteral("KontrolluSevkSiparisPage"),
            { { QStringLiteral("tur"), qint64(3) },
                { QStringLiteral("rotaAdi"), QStringLiteral("KontrolluSevkPageSiparisIrsaliye") } },
            true },
        { QStringLiteral("/KontrolluSevkPageSiparisFatura"), QStringLiteral("KontrolluSevkSiparisPage"),
            { { QStringLiteral("tur"), qint64(2) },
                { QStringLiteral("rotaAdi"), QStringLiteral("KontrolluSevkPageSiparisFatura") } },
            true },
        { QStringLiteral("/KontrolluSevkPageSiparisKontrol"), QStringLiteral("KontrolluSevkSiparisPage"),
            { { QStringLiteral("tur"), qint64(1) },
                { QStringLiteral("rotaAdi"), QStringLiteral("KontrolluSevkPageSiparisKontrol") } },
            true },
        { QStringLiteral("/KontrolluSevkStokFisPageIrsaliyeFatura"), QStringLiteral("KontrolluSevkStokFisPage"),
            { { QStringLiteral("tur"), qint64(1) },
                { QStringLiteral("rotaAdi"), QStringLiteral("KontrolluSevkStokFisPageIrsaliyeFatura") } },
            true },
        { QStringLiteral("/KontrolluSevkStokFisPageIrsaliyeKontrol"),
            QStringLiteral("KontrolluSevkStokFisIrsaliyeKontrolPage"), { { QStringLiteral("tur"), qint64(3) } },
            true },
        { QStringLiteral("/KontrolluSevkStokFisPageFaturaKontrol"),
            QStringLiteral("KontrolluSevkStokFisIrsaliyeKontrolPage"), { { QStringLiteral("tur"), qint64(2) } },
            true },
        { QStringLiteral("/KontrolluSevkStokFisPageTransferKontrol"), QStringLiteral("KontrolluSevkStokFisPage"),
            { { QStringLiteral("tur"), qint64(4) },
                { QStringLiteral("rotaAdi"), QStringLiteral("KontrolluSevkStokFisPageTransferKontrol") } },
            true },
        { QStringLiteral("/BelgeNumaralandirmaPage"), QStringLiteral("BelgeNoPage"), {}, true },
        { QStringLiteral("/seriLotSayimPage"), QStringLiteral("SeriLotSayimPage"), {}, true },
        { QStringLiteral("/GunSonuPage"), QStringLiteral("GunSonuPage"), {}, true },
        { QStringLiteral("/SayilmayanUrunlerPage"), QStringLiteral("SayilmayanUrunlerPage"), {}, true },
        { QStringLiteral("/TupKimlikKartiListePage"), QStringLiteral("TupKimlikKartlariPage"),
            { { QStringLiteral("mod"), qint64(0) }, { QStringLiteral("onYuklenenler"), QVariant() },
                { QStringLiteral("listeTuru"), QStringLiteral("tupListesi") }, { QStringLiteral("online"), false },
                { QStringLiteral("aktiflik"), qint64(-1) } },
            true },
        { QStringLiteral("/TestTarihiYaklasanTupler"), QStringLiteral("TupKimlikKartlariPage"),
            { { QStringLiteral("mod"), qint64(0) }, { QStringLiteral("onYuklenenler"), QVariant() },
                { QStringLiteral("listeTuru"), QStringLiteral("testTarihiYaklasanTupListesi") },
                { QStringLiteral("online"), false }, { QStringLiteral("aktiflik"), qint64(-1) } },
            true },
        { QStringLiteral("/MusteriListeTupPage"), QStringLiteral("MusteriListePage"),
            { { QStringLiteral("mod"), qint64(2) } }, true },
        { QStringLiteral("/DolumOperasyonuPage"), QStringLiteral("DolumOperasyonuAnasayfaPage"), {}, true },
        { QStringLiteral("/TupDonusumPage"), QStringLiteral("TupKimlikKartiDonusumDegisimPage"),
            { { QStringLiteral("islem"), QStringLiteral("donusum") } }, true },
        { QStringLiteral("/TupDegisimPage"), QStringLiteral("TupKimlikKartiDonusumDegisimPage"),
            { { QStringLiteral("islem"), QStringLiteral("degisim") } }, true },
        { QStringLiteral("/TydRaporlarAnasayfaPage"), QStringLiteral("AnaRaporlarPage"), {}, true },
        { QStringLiteral("/MalTeslimFisleriPage"), QStringLiteral("MalTeslimFisleriPage"),
            { { QStringLiteral("tekTur"), false } }, true },
        { QStringLiteral("/GazListesiPage"), QStringLiteral("GazCinsleriPage"),
            { { QStringLiteral("mod"), qint64(0) } }, true },
        { QStringLiteral("/MtpListePage"), QStringLiteral("TupKimlikKartiMtpPage"), {}, true },
        { QStringLiteral("/TupKiraUygulaGenel"), QStringLiteral("TupKimlikKartiKiraPage"), {}, true },
        { QStringLiteral("/BekleyenFislerPage"), QStringLiteral("BekleyenFislerPage"), {}, true },
        { QStringLiteral("/HataliFislerPage"), QStringLiteral("HataliFislerPage"), {}, true },
        { QStringLiteral("/TekliflerPage"), QStringLiteral("TeklifFisleriAnasayfaPage"), {}, true },
        { QStringLiteral("/EntegrasyonFirmaEslestirme"), QStringLiteral("VemuEslestirilenKayitlarPage"), {}, true },
        { QStringLiteral("/TupSayimPage"), QStringLiteral("TupKimlikKartiSayimAnasayfa"), {}, true },
        { QStringLiteral("/KampanyaListesiPage"), QStringLiteral("KampanyalarPage"), {}, true },
        { QStringLiteral("/KategoriYonetimiPage"), QStringLiteral("KategorilerPage"),
            { { QStringLiteral("mod"), qint64(1) } }, true },
        { QStringLiteral("/DinamikSayfalarPage"), QStringLiteral("DinamikSayfalarPage"), {}, true },
        { QStringLiteral("/PersonelKonumPage"), QStringLiteral("KonumTakibiPage"), {}, true },
        { QStringLiteral("/BildirimYonetimiPage"), QStringLiteral("BildirimYonetimiPage"), {}, true },
        { QStringLiteral("/DovizYonetimiPage"), QStringLiteral("DovizYonetimiPage"), {}, true },
        { QStringLiteral("/PersonellerPage"), QStringLiteral("PersonellerPage"),
            { { QStringLiteral("mod"), qint64(0) } }, true },
        { QStringLiteral("/YaziciTasarimlariPage"), QStringLiteral("YaziciTasarimlariPage"), {}, true },
        { QStringLiteral("/TalepFisleriPage"), QStringLiteral("TalepFisListePage"), {}, true },
        { QStringLiteral("/RotaYonetimiPage"), QStringLiteral("RotaDuzenlePage"), {}, true },
        { QStringLiteral("/TupMuayene"), QStringLiteral("TupMuayenePage"), { { QStringLiteral("tur"), qint64(1) } },
            true },
        { QStringLiteral("/TupTest"), QStringLiteral("TupMuayenePage"), { { QStringLiteral("tur"), qint64(2) } },
            true },
        { QStringLiteral("/OrviaSiparisler"), QStringLiteral("BelgeListesiPage"),
            { { QStringLiteral("sayfaTipi"), QStringLiteral("standart") }, { QStringLiteral("tamSayfa"), true },
                { QStringLiteral("musteri"), qint64(-1) }, { QStringLiteral("modul"), qint64(1) },
                { QStringLiteral("baslangicSekmesi"), qint64(1) } },
            true },
        { QStringLiteral("/KarsilanacakTalepFisleriPage"), QStringLiteral("KarislanacakTalepFisleriPage"), {}, true },
        { QStringLiteral("/DuyuruHaberYonetimiPage"), QStringLiteral("DuyuruHaberYonetimPage"), {}, true },
        { QStringLiteral("/RestLogKayitlari"), QStringLiteral("RestLogKayitlariPage"), {}, true },
        { QStringLiteral("/AjandaPage"), QStringLiteral("AjandaPage"), {}, true },
        { QStringLiteral("/MaliyetTurYonetimi"), QStringLiteral("MaliyetTurYonetimPage"), {}, true },
        { QStringLiteral("/SevkVeDagitimPage"), QStringLiteral("SevkveDagitimPage"), {}, true },
        { QStringLiteral("/SoforBilgileriPage"), QStringLiteral("SoforBilgileriPage"), {}, true },
        { QStringLiteral("/AracTanimiPage"), QStringLiteral("AracTanimiPage"),
            { { QStringLiteral("sayfaTipi"), QStringLiteral("standart") } }, true },
        { QStringLiteral("/DagitimRotasiPage"), QStringLiteral("DagitimRotasiPage"),
            { { QStringLiteral("sayfaTipi"), QStringLiteral("standart") } }, true },
        { QStringLiteral("/DagitimEmriPage"), QStringLiteral("DagitimEmriPage"),
            { { QStringLiteral("sayfaTipi"), QStringLiteral("standart") } }, true },
        { QStringLiteral("/TeslimatListesiPage"), QStringLiteral("TeslimatListesiPage"),
            { { QStringLiteral("secim"), false }, { QStringLiteral("dagitimEmri"), qint64(-1) } }, true },
        { QStringLiteral("/MusteriDagilimiPage"), QStringLiteral("MusteriDagilimiPage"), {}, true },
        { QStringLiteral("/UrunToplamaPage"), QStringLiteral("UrunToplamaPage"), {}, true },
        { QStringLiteral("/UrunTeslimatPage"), QStringLiteral("UrunTeslimatPage"), {}, true },
        { QStringLiteral("/OrviaKontrolRaporlari"), QStringLiteral("TkkKontrolRaporlariAnasayfaPage"), {}, true },
        { QStringLiteral("/B2bYetkileriPage"), QStringLiteral("B2bYetkileriPage"), {}, true },
        { QStringLiteral("/MalzemeYonetimFisleriPage"), QStringLiteral("DigerMalzemeFisleriListesiPage"), {}, true },
        { QStringLiteral("/sozlesmeListesiPage"), QStringLiteral("SozlesmeListesiPage"), {}, true },
    };
    // The list is built at the first call and stays constant until the program ends. That is why a
    // reference can be returned here and why bul() may hand out pointers to its rows.
    return t;
}

// Finds the row of a route by its full name, including the leading slash. The pointer refers to an
// element of the static list: it stays valid for the life of the program, must not be deleted, and
// is null when no row has that name.
const RotaTanimi *V806Rotalar::bul(const QString &ad)
{
    // A linear search from the top, so if two rows ever carried the same name the first would win
    // and the second could not be reached through here.
    for (const RotaTanimi &r : tablo()) {
        // The comparison is exact and case-sensitive. "/girisPage" is found, while "/GirisPage"
        // and "girisPage" are not; the table mixes both styles of first letter, so callers have to
        // copy the name as it is written there.
        if (r.ad == ad)
            return &r;
    }
    return nullptr;
}

// Builds a new page at every call and keeps no reference to it; the widget has no parent yet, so
// the caller takes it over. The arguments come from the table row alone: the function takes just
// the name, and the route callback in the root ignores the value the navigator passes. A page that
// needs arguments known only at run time is opened through SayfaKayitlari::ac() or modalAc()
// instead.
QWidget *V806Rotalar::sayfaYap(const QString &ad)
{
    const RotaTanimi *r = bul(ad);
    // An unknown name gives null and not a placeholder page. The root registers names taken from
    // the table itself, so its callbacks find their row; another caller has to check the result
    // before using it.
    if (!r)
        return nullptr;
    // For a ready row the class name decides how the page is made. The three classes compared
    // below are constructed right here with their default constructors, so arguments written into
    // their rows would have no effect; their rows carry an empty map.
    if (r->hazir) {
        // The test is on the class and not on the route name, so a second route to the same class
        // would take this branch as well.
        if (r->sayfaSinifi == QLatin1String("GirisPage"))
            return new GirisPage;
        if (r->sayfaSinifi == QLatin1String("AnasayfaPage"))
            return new AnasayfaPage;
        if (r->sayfaSinifi == QLatin1String("SyncPage"))
            return new SyncPage;
        // All other ready classes are built by the registry, with the row's arguments handed to
        // the registered builder. "/SayimPage", for example, reaches its builder with urun and
        // depo both -1. The registry also decides two special cases: a class closed to the user
        // gives a widget with the refusal text, and a class that no area registered gives a
        // HazirDegilPage. The class name in the row must therefore match the registered name
        // exactly, since a misspelling shows up only when the route is opened.
        return SayfaKayitlari::yap(r->sayfaSinifi, r->argumanlar);
    }
    // mid(1) drops the leading slash, so a row for "/AjandaPage" that is not ready would be shown
    // as "AjandaPage". The name here comes from the route, whereas the registry's own placeholder
    // carries the class name: for "/TalepFisleriPage" that is "TalepFisleriPage" here and
    // "TalepFisListePage" there, which tells the two cases apart on screen.
    return new HazirDegilPage(ad.mid(1));
}
