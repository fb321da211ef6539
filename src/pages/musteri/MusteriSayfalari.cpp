#include "SayfaKayitlari.h"

#include "M_CLCARD.h"
#include "musteri_cek_senet/MusteriCekSenetPage.h"
#include "musteri_detay/MusteriDetayPage.h"
#include "musteri_liste/MusteriListeGrupSirketleriPage.h"
#include "musteri_liste/MusteriListePage.h"
#include "musteri_malzeme_hareket/MusteriMalzemeHareketDokumuPage.h"
#include "musteri_raporlar/musteri_360/Musteri360Page.h"
#include "musteri_raporlar/musteri_ana_raporlar/MusteriAnaRaporlarPage.h"
#include "musteri_raporlar/musteri_ana_raporlar/MusteriTahsilatlarPage.h"
#include "musteri_raporlar/musteri_extre/MusteriExtrePage.h"
#include "musteri_raporlar/musteri_extre_detay/MusteriExtreDetayPage.h"
#include "musteri_raporlar/musteri_hesap_ozeti/MusteriHesapOzeti.h"
#include "musteri_sevk_adresleri/MusteriSevkAdresiEkleGuncellePage.h"
#include "musteri_sevk_adresleri/MusteriSevkAdresleriPage.h"
#include "musteri_son_islemler/MusteriSonIslemlerPage.h"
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

// The statement the report home shares, or a statement map handed over by value.
MusteriExtrePaylasimi extreArgumani(const QVariantMap &a)
{
    const QVariant e = a.value(QStringLiteral("extre"));
    if (e.canConvert<MusteriExtrePaylasimi>())
        if (auto p = e.value<MusteriExtrePaylasimi>())
            return p;
    return MusteriExtreVerisi::mapten(e.toMap());
}

std::optional<QVariantMap> istegeBagliMap(const QVariant &v)
{
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return v.toMap();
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

    // Customer reports. {cari: customer row}
    SayfaKayitlari::kaydet(QStringLiteral("MusteriAnaRaporlarPage"), [](const QVariantMap &a) -> QWidget * {
        return new MusteriAnaRaporlarPage(a.value(QStringLiteral("cari")).toMap());
    });
    // {extre: the shared statement or a statement map, cari}
    SayfaKayitlari::kaydet(QStringLiteral("MusteriExtrePage"), [](const QVariantMap &a) -> QWidget * {
        return new MusteriExtrePage(extreArgumani(a), a.value(QStringLiteral("cari")).toMap());
    });
    SayfaKayitlari::kaydet(QStringLiteral("MusteriHesapOzeti"), [](const QVariantMap &a) -> QWidget * {
        return new MusteriHesapOzeti(extreArgumani(a), a.value(QStringLiteral("cari")).toMap());
    });
    // {satirlar: statement rows, cari}
    SayfaKayitlari::kaydet(QStringLiteral("MusteriTahsilatlarPage"), [](const QVariantMap &a) -> QWidget * {
        QList<QVariantMap> satirlar;
        for (const QVariant &v : a.value(QStringLiteral("satirlar")).toList())
            satirlar << v.toMap();
        return new MusteriTahsilatlarPage(satirlar, a.value(QStringLiteral("cari")).toMap());
    });
    // {kaynakRef, trCode, cari: optional customer row, periyot: optional firm-period row}
    SayfaKayitlari::kaydet(QStringLiteral("MusteriExtreDetayPage"), [](const QVariantMap &a) -> QWidget * {
        return new MusteriExtreDetayPage(a.value(QStringLiteral("kaynakRef")).toLongLong(),
            a.value(QStringLiteral("trCode")).toLongLong(), istegeBagliMap(a.value(QStringLiteral("cari"))),
            istegeBagliMap(a.value(QStringLiteral("periyot"))));
    });
    // {musteri: LOGICALREF (-1 none), gorunum: 1 or 2}; a customer row under cari serves too.
    SayfaKayitlari::kaydet(QStringLiteral("Musteri360Page"), [](const QVariantMap &a) -> QWidget * {
        qint64 ref = -1;
        if (a.contains(QStringLiteral("musteri")))
            ref = a.value(QStringLiteral("musteri")).toLongLong();
        else if (a.contains(QStringLiteral("cari")))
            ref = a.value(QStringLiteral("cari")).toMap().value(QStringLiteral("LOGICALREF"), -1).toLongLong();
        return new Musteri360Page(ref, a.value(QStringLiteral("gorunum"), 1).toInt());
    });
}
