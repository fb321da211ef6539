#include "SayfaKayitlari.h"

#include "M_CLCARD.h"
#include "musteri_detay/MusteriDetayPage.h"
#include "musteri_liste/MusteriListeGrupSirketleriPage.h"
#include "musteri_liste/MusteriListePage.h"
#include "musteri_sevk_adresleri/MusteriSevkAdresiEkleGuncellePage.h"
#include "musteri_sevk_adresleri/MusteriSevkAdresleriPage.h"
#include "musteri_son_islemler/MusteriSonIslemlerPage.h"
#include "musteri_yonetim/MusteriYonetimPage.h"

#include <QDebug>

namespace {
// A card from the opener's map; a new card when there is none or it cannot be read.
std::shared_ptr<M_CLCARD> kartArgumani(const QVariantMap &a)
{
    const QVariant cari = a.value(QStringLiteral("cari"));
    if (cari.typeId() != QMetaType::QVariantMap)
        return std::make_shared<M_CLCARD>();
    try {
        return std::make_shared<M_CLCARD>(M_CLCARD::fromJson(cari.toMap()));
    } catch (const std::exception &e) {
        qWarning() << "Cari kartı okunamadı:" << e.what();
        return std::make_shared<M_CLCARD>();
    }
}
} // namespace

// The pages of this area that other screens open by class name.
void musteriSayfalariniKaydet()
{
    // {cari: customer row, tab: 0 information … 4 location}
    SayfaKayitlari::kaydet(QStringLiteral("MusteriDetayPage"), [](const QVariantMap &a) -> QWidget * {
        return new MusteriDetayPage(a.value(QStringLiteral("cari")).toMap(), a.value(QStringLiteral("tab"), 0).toInt());
    });
    // {cari: customer row, mod: 1 manage, 2 pick}
    SayfaKayitlari::kaydet(QStringLiteral("MusteriSevkAdresleriPage"), [](const QVariantMap &a) -> QWidget * {
        return new MusteriSevkAdresleriPage(
            a.value(QStringLiteral("cari")).toMap(), a.value(QStringLiteral("mod"), 1).toInt());
    });
    // {mod: 0 menu, 1 pick one, 2 cylinder dispatch, 3 copy picker, 4 pick several, 5 retail}
    SayfaKayitlari::kaydet(QStringLiteral("MusteriListePage"), [](const QVariantMap &a) -> QWidget * {
        return new MusteriListePage(a.value(QStringLiteral("mod"), 0).toInt());
    });
    // {cariRef: the customer's LOGICALREF}
    SayfaKayitlari::kaydet(QStringLiteral("MusteriSonIslemlerPage"), [](const QVariantMap &a) -> QWidget * {
        return new MusteriSonIslemlerPage(a.value(QStringLiteral("cariRef")).toLongLong());
    });
    SayfaKayitlari::kaydet(QStringLiteral("MusteriListeGrupSirketleriPage"),
        [](const QVariantMap &) -> QWidget * { return new MusteriListeGrupSirketleriPage; });
    // {cari: the card to edit, none for a new one}
    SayfaKayitlari::kaydet(QStringLiteral("MusteriYonetimPage"),
        [](const QVariantMap &a) -> QWidget * { return new MusteriYonetimPage(kartArgumani(a)); });
}
