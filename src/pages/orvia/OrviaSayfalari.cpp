/*
 * Registers page factories with SayfaKayitlari under class names, so that one screen can open
 * another from a name and a QVariantMap without including its header. The entry function first
 * runs two sibling registration functions and then adds its own pages. A factory unpacks the map
 * into typed constructor arguments and returns a new widget without a parent. Nothing checks the
 * map at compile time: a misspelled key simply reads as missing and turns into a default, an empty
 * map or list, or nullopt, so the keys here must match what the callers write.
 */
#include "BarkodYazdirPage.h"
#include "FaturaFisIslemleriTupPage.h"
#include "GazCinsleriPage.h"
#include "MalTeslimFisleriPage.h"
#include "OrviaAnasayfaPage.h"
#include "SayfaKayitlari.h"
#include "TopluTupKimlikKartiOlusturPage.h"
#include "TupKalemleriPage.h"
#include "TupGazKullanimPage.h"
#include "TupKimlikKartiDetayPage.h"
#include "TupKimlikKartiYonetimPage.h"
#include "TupKimlikKartlariPage.h"
#include "TupKimlikKartiMuayeneDetay.h"
#include "TupKimlikKartiSayimOnayPage.h"
#include "TupKimlikKartiSayimPage.h"
#include "TupMuayenePage.h"
#include "TupMuayeneParametrePage.h"
#include "VemuEslestirmePage.h"

namespace {
// Treats a key that holds a null value like a missing one. This differs from value(key, default),
// which uses its default only when the key is absent.
bool var(const QVariantMap &a, const char *k)
{
    const QVariant v = a.value(QLatin1String(k));
    return v.isValid() && !v.isNull();
}

// Keeps "not given" apart from "given but empty": a missing or null key yields nullopt, while an
// empty map yields an optional that holds an empty map.
std::optional<QVariantMap> harita(const QVariantMap &a, const char *k)
{
    return var(a, k) ? std::optional(a.value(QLatin1String(k)).toMap()) : std::nullopt;
}

// A missing key, or a value that is not a list, yields an empty list. An element that is not a map
// becomes an empty map, so the positions and the length stay those of the input.
QList<QVariantMap> haritalar(const QVariantMap &a, const char *k)
{
    QList<QVariantMap> l;
    for (const QVariant &v : a.value(QLatin1String(k)).toList())
        l << v.toMap();
    return l;
}
} // namespace

void orviaKartServisSayfalariniKaydet();
void dolumSayfalariniKaydet();

// The pages of the cylinder module that other screens open by class name.
void orviaSayfalariniKaydet()
{
    // Both functions are declared above by hand rather than through a header, so their signatures
    // here must be kept equal to their definitions or the link fails.
    orviaKartServisSayfalariniKaydet();
    dolumSayfalariniKaydet();
    SayfaKayitlari::kaydet(
        QStringLiteral("OrviaAnasayfaPage"), [](const QVariantMap &) -> QWidget * { return new OrviaAnasayfaPage; });
    // {"mod", "onYuklenenler": card rows, "listeTuru", "online", "aktiflik"}
    SayfaKayitlari::kaydet(QStringLiteral("TupKimlikKartlariPage"), [](const QVariantMap &a) -> QWidget * {
        return new TupKimlikKartlariPage(TupKimlikKartlariArgumanlari::haritadan(a));
    });
    // {"kart": the card row, "ilkSekme": 0 or 1}
    SayfaKayitlari::kaydet(QStringLiteral("TupKimlikKartiDetayPage"), [](const QVariantMap &a) -> QWidget * {
        // Without "kart" the page receives an empty map, and without "ilkSekme" it starts with tab
        // 0.
        return new TupKimlikKartiDetayPage(
            a.value(QStringLiteral("kart")).toMap(), a.value(QStringLiteral("ilkSekme"), 0).toInt());
    });
    // {"satir": the filling movement row}
    SayfaKayitlari::kaydet(QStringLiteral("TkkDolumIzlenebilirlikPage"), [](const QVariantMap &a) -> QWidget * {
        return new TkkDolumIzlenebilirlikPage(a.value(QStringLiteral("satir")).toMap());
    });
    // {"kart": the card row}; without it a new card.
    SayfaKayitlari::kaydet(QStringLiteral("TupKimlikKartiYonetimPage"), [](const QVariantMap &a) -> QWidget * {
        // nullopt is what asks for a new card, so "kart" must be left out or null for that; an
        // empty map would still count as a given card.
        return new TupKimlikKartiYonetimPage(
            var(a, "kart") ? std::optional(a.value(QStringLiteral("kart")).toMap()) : std::nullopt);
    });
    SayfaKayitlari::kaydet(QStringLiteral("TopluTupKimlikKartiOlusturPage"),
        [](const QVariantMap &) -> QWidget * { return new TopluTupKimlikKartiOlusturPage; });
    // {"satir": {TUP_STOK_ID, TUP_STOK_BIRIM_SET_ID or UNITSETREF}}
    SayfaKayitlari::kaydet(QStringLiteral("TupGazKullanimPage"), [](const QVariantMap &a) -> QWidget * {
        return new TupGazKullanimPage(a.value(QStringLiteral("satir")).toMap());
    });
    // {"kart": a card} or {"tupListesi": cards}
    SayfaKayitlari::kaydet(QStringLiteral("BarkodYazdirPage"), [](const QVariantMap &a) -> QWidget * {
        // The two optionals are filled independently: the factory neither demands one of them nor
        // rejects both, and leaves that choice to the page.
        return new BarkodYazdirPage(var(a, "kart") ? std::optional(a.value(QStringLiteral("kart")).toMap()) : std::nullopt,
            var(a, "tupListesi") ? std::optional(a.value(QStringLiteral("tupListesi")).toList()) : std::nullopt);
    });
    // {"mod": 0 list, 1 pick}
    SayfaKayitlari::kaydet(QStringLiteral("GazCinsleriPage"), [](const QVariantMap &a) -> QWidget * {
        return new GazCinsleriPage(a.value(QStringLiteral("mod"), 0).toInt());
    });
    // {"gaz": the gas's item view row}
    SayfaKayitlari::kaydet(QStringLiteral("AdrYonetimPage"), [](const QVariantMap &a) -> QWidget * {
        return new AdrYonetimPage(a.value(QStringLiteral("gaz")).toMap());
    });
    // {"mod", "referans", "liste": the refused cards of mode 1}
    SayfaKayitlari::kaydet(QStringLiteral("TupKalemleriGenelPage"), [](const QVariantMap &a) -> QWidget * {
        QList<QVariantMap> liste;
        for (const QVariant &v : a.value(QStringLiteral("liste")).toList())
            liste << v.toMap();
        // A missing "mod" converts to 0, and a missing "referans" becomes -1. The list is passed
        // in whatever the mode is.
        return new TupKalemleriGenelPage(a.value(QStringLiteral("mod")).toInt(),
            a.value(QStringLiteral("referans"), qint64(-1)).toLongLong(), liste);
    });
    // {"satirlar": the document's lines}
    SayfaKayitlari::kaydet(QStringLiteral("TupKalemleriEklenenPage"), [](const QVariantMap &a) -> QWidget * {
        QList<QVariantMap> satirlar;
        for (const QVariant &v : a.value(QStringLiteral("satirlar")).toList())
            satirlar << v.toMap();
        return new TupKalemleriEklenenPage(satirlar);
    });
    // {"cari": the customer row, "modul" (or "modulKodu"): "MU" or "DT", "vadeDurumu": false
    // when the customer is overdue}; the module home's transfer tile gives no clearance.
    SayfaKayitlari::kaydet(QStringLiteral("FaturaFisIslemleriTupPage"), [](const QVariantMap &a) -> QWidget * {
        // "modul" wins when both spellings are present; "modulKodu" is read only when "modul" is
        // missing or null.
        const QString modul = var(a, "modul") ? a.value(QStringLiteral("modul")).toString()
                                               : a.value(QStringLiteral("modulKodu")).toString();
        // With no "vadeDurumu" the customer counts as not overdue, so a caller that knows of an
        // overdue customer has to pass false itself.
        const bool vade = var(a, "vadeDurumu") ? a.value(QStringLiteral("vadeDurumu")).toBool() : true;
        // For DT the "cari" argument is ignored and the page's fixed transfer customer is used;
        // for another module the customer is built from the caller's row.
        M_CLCARD cari = modul == QLatin1String("DT") ? FaturaFisIslemleriTupPage::transferCarisi()
                                                      : M_CLCARD::fromJson(a.value(QStringLiteral("cari")).toMap());
        return new FaturaFisIslemleriTupPage(cari, modul, vade);
    });
    SayfaKayitlari::kaydet(
        QStringLiteral("RenderBarcodePage"), [](const QVariantMap &) -> QWidget * { return new RenderBarcodePage; });
    // {"sadeceTransferler" (the route's "tekTur"): true lists warehouse transfers only}
    SayfaKayitlari::kaydet(QStringLiteral("MalTeslimFisleriPage"), [](const QVariantMap &a) -> QWidget * {
        // "sadeceTransferler" takes precedence even when it is false: with it false and "tekTur"
        // true the page gets false. With neither key the result is false as well.
        return new MalTeslimFisleriPage(var(a, "sadeceTransferler") ? a.value(QStringLiteral("sadeceTransferler")).toBool()
                                                                    : a.value(QStringLiteral("tekTur")).toBool());
    });
    // {"fis": the slip row, "detaySatirlari": its detail rows}
    SayfaKayitlari::kaydet(QStringLiteral("MalTeslimFisDetayPage"), [](const QVariantMap &a) -> QWidget * {
        return new MalTeslimFisDetayPage(
            a.value(QStringLiteral("fis")).toMap(), a.value(QStringLiteral("detaySatirlari")).toList());
    });
    SayfaKayitlari::kaydet(QStringLiteral("VemuEslestirilenKayitlarPage"),
        [](const QVariantMap &) -> QWidget * { return new VemuEslestirilenKayitlarPage; });
    // {"kayit": the list row}
    SayfaKayitlari::kaydet(QStringLiteral("VemuYonetimPage"), [](const QVariantMap &a) -> QWidget * {
        return new VemuYonetimPage(a.value(QStringLiteral("kayit")).toMap());
    });
    // {"satir": the inspection lifecycle row}
    SayfaKayitlari::kaydet(QStringLiteral("TupKimlikKartiMuayeneDetay"), [](const QVariantMap &a) -> QWidget * {
        return new TupKimlikKartiMuayeneDetay(a.value(QStringLiteral("satir")).toMap());
    });
    // {"degerler": the inspection values, or none}
    SayfaKayitlari::kaydet(QStringLiteral("TupMuayeneParametrePage"), [](const QVariantMap &a) -> QWidget * {
        // nullopt tells the page that no values were given, which an empty map would not.
        return new TupMuayeneParametrePage(harita(a, "degerler"));
    });
    // {"tupSatirlari": the entry's cylinder lines}
    SayfaKayitlari::kaydet(QStringLiteral("TupMuayenePerakendeIliskilendirmePage"), [](const QVariantMap &a) -> QWidget * {
        return new TupMuayenePerakendeIliskilendirmePage(haritalar(a, "tupSatirlari"));
    });
    SayfaKayitlari::kaydet(QStringLiteral("TupKimlikKartiSayimAnasayfa"),
        [](const QVariantMap &) -> QWidget * { return new TupKimlikKartiSayimAnasayfa; });
    // {"depo": the warehouse row} or {"musteri": the customer row}
    SayfaKayitlari::kaydet(QStringLiteral("TupKimlikKartiSayimPage"), [](const QVariantMap &a) -> QWidget * {
        // Warehouse first, customer second. The approval page below takes the same pair in the
        // opposite order, and since both have one type the compiler would not notice a swap.
        return new TupKimlikKartiSayimPage(harita(a, "depo"), harita(a, "musteri"));
    });
    // {"beklenenler", "satirlar", "mod", "musteri" or "depo"}
    SayfaKayitlari::kaydet(QStringLiteral("TupKimlikKartiSayimOnayPage"), [](const QVariantMap &a) -> QWidget * {
        // The mode is 1 when the key is absent. Both row lists may arrive empty.
        return new TupKimlikKartiSayimOnayPage(haritalar(a, "beklenenler"), haritalar(a, "satirlar"),
            a.value(QStringLiteral("mod"), 1).toInt(), harita(a, "musteri"), harita(a, "depo"));
    });
    // {"tur": 1 inspection, 2 test}
    SayfaKayitlari::kaydet(QStringLiteral("TupMuayenePage"), [](const QVariantMap &a) -> QWidget * {
        // A caller that gives no "tur" gets the inspection.
        return new TupMuayenePage(a.value(QStringLiteral("tur"), qint64(1)).toLongLong());
    });
}
