/*
 * Registers factories for administration pages under their class names, so that other code can
 * open one by name with a QVariantMap of arguments. Each factory in this list reads its arguments
 * from the map, turns them into the types the page constructor takes and returns a new page
 * without a parent. A missing argument is no error: it falls back to a default, an empty value or
 * std::nullopt. The names and argument keys are plain strings, so the compiler catches no mismatch
 * with the caller.
 */
#include "bildirim_yonetimi/BildirimIslemleriPage.h"
#include "bildirim_yonetimi/BildirimYonetimiPage.h"
#include "dinamik_sayfalar/DinamikSayfaEkleGuncellePage.h"
#include "dinamik_sayfalar/DinamikSayfaQueryEkleGuncellePage.h"
#include "dinamik_sayfalar/DinamikSayfaQueryListesi.h"
#include "dinamik_sayfalar/DinamikSayfalarPage.h"
#include "doviz_yonetimi/DovizYonetimiPage.h"
#include "kampanyalar/KampanyaDetayEkleGuncellePage.h"
#include "kampanyalar/KampanyaDetaylarPage.h"
#include "kampanyalar/KampanyaEkleGuncellePage.h"
#include "kampanyalar/KampanyalarPage.h"
#include "konum_islemleri/KonumTakibiPage.h"
#include "maliyet_turleri/MaliyetTurYonetimPage.h"
#include "personel_yonetimi/PersonelCarileriPage.h"
#include "personel_yonetimi/PersonelEkleGuncellePage.h"
#include "personel_yonetimi/PersonellerPage.h"
#include "personel_yonetimi/PlasiyerBazliMusterilerPage.h"
#include "personel_yetki/PersonelYetkiPage.h"
#include "rota_duzenle/RotaDuzenlePage.h"
#include "satis_elemanlari/SatisElemanListesiPage.h"
#include "SayfaKayitlari.h"
#include "yonetim_anasayfa/YonetimAnasayfaPage.h"

namespace {

// Keeps "no row given" apart from "a row given", which toMap() alone cannot do because it returns
// an empty map for both. The pages that add or edit depend on this: std::nullopt means add.
std::optional<QVariantMap> haritaYada(const QVariant &v)
{
    // The type is compared exactly, so an empty map still counts as a row, while null, text or a
    // number gives std::nullopt.
    if (v.typeId() == QMetaType::QVariantMap)
        return v.toMap();
    return std::nullopt;
}

} // namespace

// Declared by hand rather than through a header, so a renamed function shows up only when linking.
void sozlesmeSayfalariniKaydet();
void yaziciTasarimSayfalariniKaydet();
void portalIcerikSayfalariniKaydet();

// The administration pages the home, the routes and other screens open by class name.
void yonetimSayfalariniKaydet()
{
    portalIcerikSayfalariniKaydet();
    // Registering builds no page; the lambda runs new each time the factory is called.
    SayfaKayitlari::kaydet(QStringLiteral("YonetimAnasayfaPage"),
        [](const QVariantMap &) -> QWidget * { return new YonetimAnasayfaPage; });
    SayfaKayitlari::kaydet(QStringLiteral("BildirimYonetimiPage"),
        [](const QVariantMap &) -> QWidget * { return new BildirimYonetimiPage; });
    // sablon: the template map or null; gonderimModu: send at once; tur (or sablonTuru): 1 or 2.
    SayfaKayitlari::kaydet(QStringLiteral("BildirimIslemleriPage"), [](const QVariantMap &a) -> QWidget * {
        // sablonTuru wins over tur whenever its key is present, even with a null value.
        // {sablonTuru: 2, tur: 1} gives 2, an empty map gives 1.
        const QVariant tur = a.contains(QStringLiteral("sablonTuru")) ? a.value(QStringLiteral("sablonTuru"))
                                                                       : a.value(QStringLiteral("tur"), 1);
        // toInt also reads text, so "2" opens kind 2; 0, 7 or unreadable text falls back to 1. A
        // missing gonderimModu reads as false.
        return new BildirimIslemleriPage(haritaYada(a.value(QStringLiteral("sablon"))),
            a.value(QStringLiteral("gonderimModu")).toBool(), tur.toInt() == 2 ? 2 : 1);
    });
    SayfaKayitlari::kaydet(QStringLiteral("DovizYonetimiPage"),
        [](const QVariantMap &) -> QWidget * { return new DovizYonetimiPage; });
    SayfaKayitlari::kaydet(QStringLiteral("SatisElemanListesiPage"),
        [](const QVariantMap &) -> QWidget * { return new SatisElemanListesiPage; });
    SayfaKayitlari::kaydet(QStringLiteral("RotaDuzenlePage"),
        [](const QVariantMap &) -> QWidget * { return new RotaDuzenlePage; });
    SayfaKayitlari::kaydet(QStringLiteral("KonumTakibiPage"),
        [](const QVariantMap &) -> QWidget * { return new KonumTakibiPage; });
    SayfaKayitlari::kaydet(QStringLiteral("MaliyetTurYonetimPage"),
        [](const QVariantMap &) -> QWidget * { return new MaliyetTurYonetimPage; });
    // mod: 0 manages the users, 1 picks one and closes with it.
    SayfaKayitlari::kaydet(QStringLiteral("PersonellerPage"), [](const QVariantMap &a) -> QWidget * {
        // Clamps to the two known modes: 1 or "1" gives 1, while 5, null or a missing key gives 0.
        return new PersonellerPage(a.value(QStringLiteral("mod"), 0).toInt() == 1 ? 1 : 0);
    });
    // personel: the list row to edit; none adds a user.
    SayfaKayitlari::kaydet(QStringLiteral("PersonelEkleGuncellePage"), [](const QVariantMap &a) -> QWidget * {
        return new PersonelEkleGuncellePage(haritaYada(a.value(QStringLiteral("personel"))));
    });
    SayfaKayitlari::kaydet(QStringLiteral("PersonelCarileriPage"), [](const QVariantMap &a) -> QWidget * {
        // This page takes a plain map, not an optional, so a missing personel arrives as an empty
        // map.
        return new PersonelCarileriPage(a.value(QStringLiteral("personel")).toMap());
    });
    SayfaKayitlari::kaydet(QStringLiteral("PlasiyerBazliMusterilerPage"), [](const QVariantMap &a) -> QWidget * {
        // As with PersonelCarileriPage, a missing personel becomes an empty map.
        return new PlasiyerBazliMusterilerPage(a.value(QStringLiteral("personel")).toMap());
    });
    SayfaKayitlari::kaydet(QStringLiteral("DinamikSayfalarPage"),
        [](const QVariantMap &) -> QWidget * { return new DinamikSayfalarPage; });
    // sayfa: the list row to edit; none adds a page.
    SayfaKayitlari::kaydet(QStringLiteral("DinamikSayfaEkleGuncellePage"), [](const QVariantMap &a) -> QWidget * {
        return new DinamikSayfaEkleGuncellePage(haritaYada(a.value(QStringLiteral("sayfa"))));
    });
    SayfaKayitlari::kaydet(QStringLiteral("DinamikSayfaQueryListesi"), [](const QVariantMap &a) -> QWidget * {
        // sayfa is the owning page's row; without it the list page gets an empty map.
        return new DinamikSayfaQueryListesi(a.value(QStringLiteral("sayfa")).toMap());
    });
    SayfaKayitlari::kaydet(QStringLiteral("DinamikSayfaQueryEkleGuncellePage"), [](const QVariantMap &a) -> QWidget * {
        // The -1 stands in only for a missing key. {sayfaId: "12"} gives 12, but a value that is
        // no number gives 0.
        return new DinamikSayfaQueryEkleGuncellePage(a.value(QStringLiteral("sayfaId"), -1).toLongLong());
    });
    SayfaKayitlari::kaydet(QStringLiteral("KampanyalarPage"),
        [](const QVariantMap &) -> QWidget * { return new KampanyalarPage; });
    // kampanya: the list row to edit; none adds a card.
    SayfaKayitlari::kaydet(QStringLiteral("KampanyaEkleGuncellePage"), [](const QVariantMap &a) -> QWidget * {
        return new KampanyaEkleGuncellePage(haritaYada(a.value(QStringLiteral("kampanya"))));
    });
    // kampanyaId: the card's LOGICALREF.
    SayfaKayitlari::kaydet(QStringLiteral("KampanyaDetaylarPage"), [](const QVariantMap &a) -> QWidget * {
        // Read as 64 bits, so a large reference is not cut short.
        return new KampanyaDetaylarPage(a.value(QStringLiteral("kampanyaId"), -1).toLongLong());
    });
    // kampanyaId: the card's LOGICALREF; satir: the line to edit, none adds a line.
    SayfaKayitlari::kaydet(QStringLiteral("KampanyaDetayEkleGuncellePage"), [](const QVariantMap &a) -> QWidget * {
        // The two arguments are independent: kampanyaId is passed on when adding as well as when
        // editing, and only satir tells the two apart.
        return new KampanyaDetayEkleGuncellePage(
            a.value(QStringLiteral("kampanyaId"), -1).toLongLong(), haritaYada(a.value(QStringLiteral("satir"))));
    });
    // personelID: the user's ID; kasalar: the active cash desks of the personnel list.
    SayfaKayitlari::kaydet(QStringLiteral("PersonelYetkiPage"), [](const QVariantMap &a) -> QWidget * {
        // No -1 here: a missing personelID reads as 0 and missing kasalar as an empty list.
        return new PersonelYetkiPage(a.value(QStringLiteral("personelID")).toLongLong(),
            a.value(QStringLiteral("kasalar")).toList());
    });
    // These two groups are registered by their own functions, so calling yonetimSayfalariniKaydet
    // alone is enough for them too.
    sozlesmeSayfalariniKaydet();
    yaziciTasarimSayfalariniKaydet();
}
