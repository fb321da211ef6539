#include "SayfaKayitlari.h"

#include "M_CLCARD.h"
#include "musteri_cek_senet/MusteriCekSenetPage.h"
#include "musteri_detay/MusteriDetayPage.h"
#include "musteri_liste/MusteriListeGrupSirketleriPage.h"
#include "musteri_malzeme_hareket/MusteriMalzemeHareketDokumuPage.h"
#include "musteri_sevk_adresleri/MusteriSevkAdresiEkleGuncellePage.h"
#include "musteri_sevk_adresleri/MusteriSevkAdresleriPage.h"
#include "musteri_tahsilat_odeme/MusteriTahsilatOdemeEkBilgiPage.h"
#include "musteri_tahsilat_odeme/MusteriTahsilatOdemePage.h"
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
    SayfaKayitlari::kaydet(QStringLiteral("MusteriListeGrupSirketleriPage"),
        [](const QVariantMap &) -> QWidget * { return new MusteriListeGrupSirketleriPage; });
    // {cari: the card to edit, none for a new one}
    SayfaKayitlari::kaydet(QStringLiteral("MusteriYonetimPage"),
        [](const QVariantMap &a) -> QWidget * { return new MusteriYonetimPage(kartArgumani(a)); });
    // Collections and payments: the arguments are listed in MusteriTahsilatOdemePage.h.
    SayfaKayitlari::kaydet(QStringLiteral("MusteriTahsilatOdemePage"), [](const QVariantMap &a) -> QWidget * {
        return new MusteriTahsilatOdemePage(TahsilatOdemeArgumanlari::argumanlardan(a));
    });
    // {cekSenetBilgi: the entry's map, cari: customer row, islemTarihi: the entry's date}
    SayfaKayitlari::kaydet(QStringLiteral("MusteriCekSenetPage"), [](const QVariantMap &a) -> QWidget * {
        const QVariant tarih = a.value(QStringLiteral("islemTarihi"));
        return new MusteriCekSenetPage(ortakHarita(a, QStringLiteral("cekSenetBilgi")),
            a.value(QStringLiteral("cari")).toMap(),
            tarih.typeId() == QMetaType::QDateTime ? std::optional<QDateTime>(tarih.toDateTime()) : std::nullopt);
    });
    // {ekBilgi: the entry's map}
    SayfaKayitlari::kaydet(QStringLiteral("MusteriTahsilatOdemeEkBilgiPage"), [](const QVariantMap &a) -> QWidget * {
        return new MusteriTahsilatOdemeEkBilgiPage(ortakHarita(a, QStringLiteral("ekBilgi")));
    });
    // {cari: customer row, tur: 5 movement list, 6 monthly summary}
    SayfaKayitlari::kaydet(QStringLiteral("MusteriMalzemeHareketDokumuPage"), [](const QVariantMap &a) -> QWidget * {
        return new MusteriMalzemeHareketDokumuPage(
            a.value(QStringLiteral("cari")).toMap(), a.value(QStringLiteral("tur"), 5).toInt());
    });
}
