#include "HizliStokYonetimPage.h"
#include "MalzemeDurumPage.h"
#include "SayfaKayitlari.h"
#include "StokAgirliklariPage.h"
#include "StokDepoDurumPage.h"
#include "StokDetayPage.h"
#include "StokEkleGuncelleFiyatPage.h"
#include "StokEkleGuncellePage.h"
#include "StokFiyatListesiPage.h"
#include "StokKategorilerPage.h"
#include "StokListePage.h"
#include "StokLocalFiyatlar.h"

namespace {
bool var(const QVariantMap &a, const char *k)
{
    const QVariant v = a.value(QLatin1String(k));
    return v.isValid() && !v.isNull();
}
} // namespace

// The pages of this area that other screens open by class name.
void stokSayfalariniKaydet()
{
    SayfaKayitlari::kaydet(QStringLiteral("StokListePage"), [](const QVariantMap &a) -> QWidget * {
        return new StokListePage(StokListeArgumanlari::haritadan(a));
    });
    // {"agirliklar": [{stokId, stokBirimId, miktar}]}
    SayfaKayitlari::kaydet(QStringLiteral("StokAgirliklariPage"), [](const QVariantMap &a) -> QWidget * {
        return new StokAgirliklariPage(StokAgirliklariPage::haritadan(a));
    });
    // {"urun": a product row or {LOGICALREF}, "depolar": warehouse rows}, either may be absent.
    SayfaKayitlari::kaydet(QStringLiteral("StokDepoDurumPage"), [](const QVariantMap &a) -> QWidget * {
        return new StokDepoDurumPage(var(a, "urun") ? std::optional(a.value(QStringLiteral("urun")).toMap()) : std::nullopt,
                                     var(a, "depolar") ? std::optional(a.value(QStringLiteral("depolar")).toList())
                                                       : std::nullopt);
    });
    SayfaKayitlari::kaydet(QStringLiteral("StokKategorilerPage"),
                           [](const QVariantMap &) -> QWidget * { return new StokKategorilerPage; });
    // {"barkod": the text of the sale screen's search field}
    SayfaKayitlari::kaydet(QStringLiteral("HizliStokYonetimPage"), [](const QVariantMap &a) -> QWidget * {
        return new HizliStokYonetimPage(a.value(QStringLiteral("barkod")).toString());
    });
    // {"urun": the product row}
    SayfaKayitlari::kaydet(QStringLiteral("MalzemeDurumPage"), [](const QVariantMap &a) -> QWidget * {
        return new MalzemeDurumPage(a.value(QStringLiteral("urun")).toMap());
    });
    // {"urun": the product row}; without it a new card.
    SayfaKayitlari::kaydet(QStringLiteral("StokEkleGuncellePage"), [](const QVariantMap &a) -> QWidget * {
        return new StokEkleGuncellePage(
            var(a, "urun") ? std::optional(a.value(QStringLiteral("urun")).toMap()) : std::nullopt);
    });
    // {"birim": a unit row of the card, "fiyat": the price row}, either may be absent.
    SayfaKayitlari::kaydet(QStringLiteral("StokEkleGuncelleFiyatPage"), [](const QVariantMap &a) -> QWidget * {
        return new StokEkleGuncelleFiyatPage(
            var(a, "birim") ? std::optional(a.value(QStringLiteral("birim")).toMap()) : std::nullopt,
            var(a, "fiyat") ? std::optional(a.value(QStringLiteral("fiyat")).toMap()) : std::nullopt);
    });
    // {"urun": the product row}
    SayfaKayitlari::kaydet(QStringLiteral("StokDetayPage"),
        [](const QVariantMap &a) -> QWidget * { return new StokDetayPage(a.value(QStringLiteral("urun")).toMap()); });
    // {"urunAdi", "stokId", "cariId": -1 for no customer}
    SayfaKayitlari::kaydet(QStringLiteral("StokFiyatListesiPage"), [](const QVariantMap &a) -> QWidget * {
        return new StokFiyatListesiPage(a.value(QStringLiteral("urunAdi")).toString(),
            a.value(QStringLiteral("stokId"), -1).toLongLong(), a.value(QStringLiteral("cariId"), -1).toLongLong());
    });
    // {"stokId", "birimId", "cari": the customer card, may be absent}
    SayfaKayitlari::kaydet(QStringLiteral("StokLocalFiyatlar"), [](const QVariantMap &a) -> QWidget * {
        return new StokLocalFiyatlar(a.value(QStringLiteral("stokId"), -1).toLongLong(),
            a.value(QStringLiteral("birimId"), -1).toLongLong(),
            var(a, "cari") ? std::optional(a.value(QStringLiteral("cari")).toMap()) : std::nullopt);
    });
}
