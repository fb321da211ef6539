#include "KavDeger.h"
#include "KavMetin.h"
#include "PlasiyerHedefDetayYonetimPage.h"
#include "PlasiyerHedefYonetimPage.h"
#include "PlasiyerHedefleriPage.h"
#include "RaporPlasiyerBazliBekleyenSiparislerPage.h"
#include "RaporPlasiyerHedefAnalizPage.h"
#include "RaporSiparisStokHareketleriPage.h"
#include "SayfaKayitlari.h"

namespace {

std::optional<QVariantMap> harita(const QVariantMap &a, const char *k)
{
    const QVariant v = a.value(L(k));
    if (v.typeId() == QMetaType::QVariantMap)
        return v.toMap();
    return std::nullopt;
}

QList<qint64> sayilar(const QVariant &v)
{
    QList<qint64> l;
    for (const QVariant &x : v.toList())
        if (!KavDeger::bos(x))
            l << KavDeger::tamsayi(x, -1);
    return l;
}

EnmSayfaTip sayfaTipi(const QVariant &v)
{
    const QString t = v.toString();
    if (t == L("tekliSecim") || t == L("1"))
        return EnmSayfaTip::tekliSecim;
    if (t == L("cokluSecim") || t == L("2"))
        return EnmSayfaTip::cokluSecim;
    return EnmSayfaTip::standart;
}

} // namespace

// The salesman target and pending-order pages other screens open by class name.
void satisRaporSayfalariniKaydet()
{
    SayfaKayitlari::kaydet(
        L("RaporPlasiyerHedefAnalizPage"), [](const QVariantMap &) -> QWidget * { return new RaporPlasiyerHedefAnalizPage; });
    // {sayfaTipi: "standart" or "tekliSecim", haricler: target ids}
    SayfaKayitlari::kaydet(L("PlasiyerHedefleriPage"), [](const QVariantMap &a) -> QWidget * {
        return new PlasiyerHedefleriPage(sayfaTipi(a.value(L("sayfaTipi"))), sayilar(a.value(L("haricler"))));
    });
    // {hedef: the target record, absent for a new one}
    SayfaKayitlari::kaydet(L("PlasiyerHedefYonetimPage"),
        [](const QVariantMap &a) -> QWidget * { return new PlasiyerHedefYonetimPage(harita(a, "hedef")); });
    // {detay: the line, absent for a new one; hedef: its target}
    SayfaKayitlari::kaydet(L("PlasiyerHedefDetayYonetimPage"), [](const QVariantMap &a) -> QWidget * {
        return new PlasiyerHedefDetayYonetimPage(harita(a, "detay"), harita(a, "hedef").value_or(QVariantMap()));
    });
    // {satisElemani: the ERP salesman reference, absent from the report menu; satisElemanlari: references}
    SayfaKayitlari::kaydet(L("RaporPlasiyerBazliBekleyenSiparislerPage"), [](const QVariantMap &a) -> QWidget * {
        const QVariant r = a.value(L("satisElemani"));
        const QVariant l = a.value(L("satisElemanlari"));
        return new RaporPlasiyerBazliBekleyenSiparislerPage(
            KavDeger::bos(r) ? std::nullopt : std::optional<qint64>(KavDeger::tamsayi(r, -1)),
            KavDeger::bos(l) ? std::nullopt : std::optional<QList<qint64>>(sayilar(l)));
    });
    // {salesmanRef: -1 for all}
    SayfaKayitlari::kaydet(L("RaporSiparisStokHareketleriPage"), [](const QVariantMap &a) -> QWidget * {
        return new RaporSiparisStokHareketleriPage(KavDeger::tamsayi(a.value(L("salesmanRef")), -1));
    });
}
