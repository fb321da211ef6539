#include "CrmBack.h"
#include "SayfaKayitlari.h"
#include "ZiyaretDetayPage.h"
#include "ZiyaretDetayYonetimPage.h"
#include "ZiyaretYonetimPage.h"
#include "ZiyaretlerPage.h"

namespace {
std::optional<QVariantMap> harita(const QVariantMap &a, const char *k)
{
    const QVariant v = a.value(QLatin1String(k));
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return v.toMap();
}
} // namespace

// The pages of this area that other screens open by class name.
void crmSayfalariniKaydet()
{
    SayfaKayitlari::kaydet(QStringLiteral("ZiyaretlerPage"), [](const QVariantMap &) -> QWidget * {
        return new ZiyaretlerPage;
    });
    // {turler, cariID, aranan, tarih1, tarih2, durumlar, kullaniciID, secilenKullaniciIdList, unvan}
    SayfaKayitlari::kaydet(QStringLiteral("CrmBack::crmKayitlari"), [](const QVariantMap &a) -> QWidget * {
        return CrmBack::crmKayitlari(CrmBack::ListeIstegi::haritadan(a));
    });
    // {ziyaret: the visit row}
    SayfaKayitlari::kaydet(QStringLiteral("ZiyaretDetayPage"), [](const QVariantMap &a) -> QWidget * {
        return new ZiyaretDetayPage(a.value(QStringLiteral("ziyaret")).toMap());
    });
    // {ziyaret: the visit row to edit, cari: the customer card of a new one}, either may be absent.
    SayfaKayitlari::kaydet(QStringLiteral("ZiyaretYonetimPage"), [](const QVariantMap &a) -> QWidget * {
        return new ZiyaretYonetimPage(harita(a, "ziyaret"), harita(a, "cari"));
    });
    // {ziyaretID, detay: the activity to edit, absent for a new one}
    SayfaKayitlari::kaydet(QStringLiteral("ZiyaretDetayYonetimPage"), [](const QVariantMap &a) -> QWidget * {
        return new ZiyaretDetayYonetimPage(a.value(QStringLiteral("ziyaretID"), -1).toLongLong(), harita(a, "detay"));
    });
}
