#include "B2bYetkiYonetimPage.h"
#include "B2bYetkileriPage.h"
#include "DuyuruEklePage.h"
#include "DuyuruHaberYonetimPage.h"
#include "KategoriEkleGuncellePage.h"
#include "KategorilerPage.h"
#include "KavHata.h"
#include "OzellikSetleriPage.h"
#include "SayfaKayitlari.h"
#include "UrunKategoriPage.h"

namespace {

std::optional<QVariantMap> satirYada(const QVariant &v)
{
    if (v.typeId() == QMetaType::QVariantMap && !v.toMap().isEmpty())
        return v.toMap();
    return std::nullopt;
}

} // namespace

// The portal content pages: customer rights, announcements and the category tree.
void portalIcerikSayfalariniKaydet()
{
    SayfaKayitlari::kaydet(
        QStringLiteral("B2bYetkileriPage"), [](const QVariantMap &) -> QWidget * { return new B2bYetkileriPage; });
    // cari: the customer row of the list.
    SayfaKayitlari::kaydet(QStringLiteral("B2bYetkiYonetimPage"), [](const QVariantMap &a) -> QWidget * {
        M_CLCARD cari;
        try {
            cari = M_CLCARD::fromJson(a.value(QStringLiteral("cari")).toMap());
        } catch (const KavHata &) {
        }
        return new B2bYetkiYonetimPage(cari);
    });
    SayfaKayitlari::kaydet(QStringLiteral("DuyuruHaberYonetimPage"),
        [](const QVariantMap &) -> QWidget * { return new DuyuruHaberYonetimPage; });
    // duyuruId: -1 or less for a new announcement.
    SayfaKayitlari::kaydet(QStringLiteral("DuyuruEklePage"), [](const QVariantMap &a) -> QWidget * {
        return new DuyuruEklePage(a.value(QStringLiteral("duyuruId"), -1).toLongLong());
    });
    // mod: 1 manages the categories, any other value picks one and closes with it.
    SayfaKayitlari::kaydet(QStringLiteral("KategorilerPage"), [](const QVariantMap &a) -> QWidget * {
        return new KategorilerPage(a.value(QStringLiteral("mod"), 1).toInt());
    });
    // kategori: the row to edit; ust: the parent of a new one; neither: a new top category.
    SayfaKayitlari::kaydet(QStringLiteral("KategoriEkleGuncellePage"), [](const QVariantMap &a) -> QWidget * {
        return new KategoriEkleGuncellePage(
            satirYada(a.value(QStringLiteral("kategori"))), satirYada(a.value(QStringLiteral("ust"))));
    });
    SayfaKayitlari::kaydet(
        QStringLiteral("OzellikSetleriPage"), [](const QVariantMap &) -> QWidget * { return new OzellikSetleriPage; });
    // kategori: the category row.
    SayfaKayitlari::kaydet(QStringLiteral("UrunKategoriPage"), [](const QVariantMap &a) -> QWidget * {
        return new UrunKategoriPage(a.value(QStringLiteral("kategori")).toMap());
    });
}
