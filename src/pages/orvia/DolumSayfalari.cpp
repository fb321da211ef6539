/*
 * Registers the filling screens by name with SayfaKayitlari, pairing each name with a lambda that
 * builds a new widget on every call. Screens that need input take it from the argument map through
 * harita; the others ignore the map. The widgets get no parent here, so the code that asks for a
 * page has to give it an owner.
 */
#include "DolumGazAnalizPage.h"
#include "DolumOperasyonuAnasayfaPage.h"
#include "DolumOperasyonuPage.h"
#include "DolumRampalariPage.h"
#include "DolumRaporlariPage.h"
#include "GazTankPage.h"
#include "SayfaKayitlari.h"

namespace {
// A missing key yields an invalid QVariant, so it ends as nullopt just like a value of another
// type. An empty map under the key still counts as given.
std::optional<QVariantMap> harita(const QVariantMap &a, const char *k)
{
    const QVariant v = a.value(QLatin1String(k));
    return v.typeId() == QMetaType::QVariantMap ? std::optional(v.toMap()) : std::nullopt;
}
} // namespace

// The filling plant's screens.
void dolumSayfalariniKaydet()
{
    SayfaKayitlari::kaydet(QStringLiteral("DolumOperasyonuAnasayfaPage"),
        [](const QVariantMap &) -> QWidget * { return new DolumOperasyonuAnasayfaPage; });
    SayfaKayitlari::kaydet(QStringLiteral("DolumOperasyonuPage"),
        [](const QVariantMap &) -> QWidget * { return new DolumOperasyonuPage; });
    SayfaKayitlari::kaydet(
        QStringLiteral("DolumRampalariPage"), [](const QVariantMap &) -> QWidget * { return new DolumRampalariPage; });
    // {"rampa": the ramp record}; without it a new ramp.
    SayfaKayitlari::kaydet(QStringLiteral("DolumRampalariYonetimPage"),
        [](const QVariantMap &a) -> QWidget * { return new DolumRampalariYonetimPage(harita(a, "rampa")); });
    SayfaKayitlari::kaydet(
        QStringLiteral("GazTankListesiPage"), [](const QVariantMap &) -> QWidget * { return new GazTankListesiPage; });
    // {"satir": the tank list row}; without it a new tank.
    SayfaKayitlari::kaydet(QStringLiteral("GazTankYonetimPage"),
        [](const QVariantMap &a) -> QWidget * { return new GazTankYonetimPage(harita(a, "satir")); });
    // {"dolumRaporu": a filling report record} or {"dolumIslemIdleri": batch ids}
    SayfaKayitlari::kaydet(QStringLiteral("DolumGazAnalizPage"), [](const QVariantMap &a) -> QWidget * {
        // Without the key toList() is empty and the page gets no ids. An unreadable entry becomes
        // 0 and is not dropped.
        QList<qint64> idler;
        for (const QVariant &v : a.value(QStringLiteral("dolumIslemIdleri")).toList())
            idler << v.toLongLong();
        return new DolumGazAnalizPage(harita(a, "dolumRaporu"), idler);
    });
    SayfaKayitlari::kaydet(QStringLiteral("RaporGazLabAnalizPage"),
        [](const QVariantMap &) -> QWidget * { return new RaporGazLabAnalizPage; });
    SayfaKayitlari::kaydet(
        QStringLiteral("DolumRaporlariPage"), [](const QVariantMap &) -> QWidget * { return new DolumRaporlariPage; });
}
