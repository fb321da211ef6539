#include "SayfaKayitlari.h"

#include "bekleyen_fisler/BekleyenFislerPage.h"
#include "belge_detay/BelgeDetayPage.h"
#include "belge_detay_online/BelgeDetayOnlinePage.h"
#include "belge_detay_sistem/BelgeDetaySistemPage.h"
#include "belge_kod_tanimlari/BelgeKodTanimlariPage.h"
#include "belge_listesi/BelgeListesiPage.h"
#include "belge_listesi_tahsilat/BelgeListesiTahsilatPage.h"
#include "belge_no/BelgeNoPage.h"
#include "bulunan_seri_lot_varyant_listesi/BulunanSeriLotVaryantListesiPage.h"
#include "diger_malzeme_fisleri/DigerMalzemeFisleriListesiPage.h"
#include "fatura_fis_islemleri/DriverListPage.h"
#include "fatura_fis_islemleri/FaturaFisBaslikCekmecesi.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPage.h"
#include "fatura_fis_islemleri/GenelIskontoModalPage.h"
#include "fatura_fis_islemleri/SatisOnayPenceresiPage.h"
#include "fatura_fis_kalem_detay/BirimFiyatHesapPage.h"
#include "fatura_fis_kalem_detay/FaturaFisKalemDetayPage.h"
#include "hatali_fisler/HataliFislerPage.h"
#include "onaylama/OnaylamaPage.h"
#include "onaylama/SiparisOnaylamaPage.h"
#include "onaylama/TahsilatOnaylamaPage.h"
#include "onaylama/TransferOnaylamaPage.h"
#include "ortak/TopluKalemDuzenlePage.h"
#include "seri_lot/SeriLotListePage.h"
#include "seri_lot/SeriLotTanimlamalariPage.h"
#include "seri_lot/TopluSeriLotEklePage.h"
#include "teklif_fisleri/TeklifFisleriAnasayfaPage.h"
#include "urun_ekleme_onay/UrunEklemeOnayPage.h"

void perakendeSayfalariniKaydet();

// The pages of this area that other screens open by class name.
void belgeIslemleriSayfalariniKaydet()
{
    perakendeSayfalariniKaydet();
    SayfaKayitlari::kaydet(QStringLiteral("BelgeNoPage"), [](const QVariantMap &) { return new BelgeNoPage; });
    // {tur, varyant, bayrak1 … bayrak5, kodTipi}
    SayfaKayitlari::kaydet(QStringLiteral("BelgeKodTanimlariPage"), [](const QVariantMap &a) -> QWidget * {
        return new BelgeKodTanimlariPage(BelgeKodTanimlariPage::secimArgumanlardan(a));
    });
    // {mod, urun (absent in mode 3), varyantIDList, satirlar: M_SERILOT_BELGE maps}
    SayfaKayitlari::kaydet(QStringLiteral("SeriLotListePage"),
        [](const QVariantMap &a) -> QWidget * { return SeriLotListePage::argumanlardan(a); });
    // {mod, urun, aranan, girenSeriLotlar}
    SayfaKayitlari::kaydet(QStringLiteral("SeriLotTanimlamalariPage"),
        [](const QVariantMap &a) -> QWidget * { return SeriLotTanimlamalariPage::argumanlardan(a); });
    // {urun}
    SayfaKayitlari::kaydet(QStringLiteral("TopluSeriLotEklePage"), [](const QVariantMap &a) -> QWidget * {
        return new TopluSeriLotEklePage(a.value(QStringLiteral("urun")).toMap());
    });
    // {satirlar: the found variant rows, mod: 0 pick, 1 view}
    SayfaKayitlari::kaydet(QStringLiteral("BulunanSeriLotVaryantListesiPage"), [](const QVariantMap &a) -> QWidget * {
        return new BulunanSeriLotVaryantListesiPage(
            a.value(QStringLiteral("satirlar")).toList(), a.value(QStringLiteral("mod"), 0).toInt());
    });
    SayfaKayitlari::kaydet(QStringLiteral("DriverListPage"), [](const QVariantMap &) { return new DriverListPage; });
    SayfaKayitlari::kaydet(
        QStringLiteral("BekleyenFislerPage"), [](const QVariantMap &) -> QWidget * { return new BekleyenFislerPage; });
    // {stokKarti: the product row, tekliSecim: at most one variant}
    SayfaKayitlari::kaydet(QStringLiteral("UrunEklemeOnayPage"), [](const QVariantMap &a) -> QWidget * {
        return new UrunEklemeOnayPage(
            a.value(QStringLiteral("stokKarti")).toMap(), a.value(QStringLiteral("tekliSecim"), false).toBool());
    });
    // {cariKarti, belgeTipi, fisID, islemYonu, erpReferansi}
    SayfaKayitlari::kaydet(QStringLiteral("FaturaFisIslemleriPage"),
        [](const QVariantMap &a) -> QWidget * { return FaturaFisIslemleriPage::argumanlardan(a); });
    // {durum: the entry screen's state object}
    SayfaKayitlari::kaydet(QStringLiteral("FaturaFisBaslikCekmecesi"),
        [](const QVariantMap &a) -> QWidget * { return FaturaFisBaslikCekmecesi::argumanlardan(a); });
    // {belgeYetki: the document permissions of the entry screen}
    SayfaKayitlari::kaydet(QStringLiteral("GenelIskontoModalPage"),
        [](const QVariantMap &a) -> QWidget * { return GenelIskontoModalPage::argumanlardan(a); });
    // {cari, satirlar: the entry screen's lines, fiyatTipi}
    SayfaKayitlari::kaydet(QStringLiteral("TopluKalemDuzenlePage"),
        [](const QVariantMap &a) -> QWidget * { return TopluKalemDuzenlePage::argumanlardan(a); });
    // {urun, cariKart, belgeTipi}
    SayfaKayitlari::kaydet(QStringLiteral("SatisOnayPenceresiPage"),
        [](const QVariantMap &a) -> QWidget * { return SatisOnayPenceresiPage::argumanlardan(a); });
    // {siparisDetay, mType, specode, tupHareketTurleri, tupHareketTurId, iade, cari, maxMiktar, trCode}
    SayfaKayitlari::kaydet(QStringLiteral("FaturaFisKalemDetayPage"),
        [](const QVariantMap &a) -> QWidget * { return FaturaFisKalemDetayPage::argumanlardan(a); });
    // {siparisDetay, mType}
    SayfaKayitlari::kaydet(QStringLiteral("BirimFiyatHesapPage"),
        [](const QVariantMap &a) -> QWidget * { return BirimFiyatHesapPage::argumanlardan(a); });
    // {modul, baslangicSekmesi, sayfaTipi, tamSayfa, musteri, depoRef, plasiyerRef, baslangicTarihi,
    // bitisTarihi, trKodlari}
    SayfaKayitlari::kaydet(QStringLiteral("BelgeListesiPage"), [](const QVariantMap &a) -> QWidget * {
        return new BelgeListesiPage(BelgeListesiArgumanlari::argumanlardan(a));
    });
    // {mod: 0 the given row, 1 retail history; satir: a VW_ORDER_FICHE row}
    SayfaKayitlari::kaydet(QStringLiteral("BelgeDetayPage"), [](const QVariantMap &a) -> QWidget * {
        const QVariant satir = a.value(QStringLiteral("satir"));
        return new BelgeDetayPage(a.value(QStringLiteral("mod"), 0).toInt(),
            satir.typeId() == QMetaType::QVariantMap ? std::optional(satir.toMap()) : std::nullopt);
    });
    // One ERP document. {belgeTuru: 0 material slip, 1 order, 2 invoice, 3 dispatch note,
    // 4 warehouse transfer; satir: its header row from the service; onayModu: offers the
    // transfer approval; teslimModu: offers the delivery record}
    SayfaKayitlari::kaydet(QStringLiteral("BelgeDetayOnlinePage"),
        [](const QVariantMap &a) -> QWidget * { return BelgeDetayOnlinePage::argumanlardan(a); });
    SayfaKayitlari::kaydet(QStringLiteral("BelgeListesiTahsilatPage"),
        [](const QVariantMap &) -> QWidget * { return new BelgeListesiTahsilatPage; });
    SayfaKayitlari::kaydet(
        QStringLiteral("HataliFislerPage"), [](const QVariantMap &) -> QWidget * { return new HataliFislerPage; });
    SayfaKayitlari::kaydet(QStringLiteral("TeklifFisleriAnasayfaPage"),
        [](const QVariantMap &) -> QWidget * { return new TeklifFisleriAnasayfaPage; });
    SayfaKayitlari::kaydet(QStringLiteral("DigerMalzemeFisleriListesiPage"),
        [](const QVariantMap &) -> QWidget * { return new DigerMalzemeFisleriListesiPage; });
    SayfaKayitlari::kaydet(QStringLiteral("TransferOnaylamaPage"),
        [](const QVariantMap &) -> QWidget * { return new TransferOnaylamaPage; });
    SayfaKayitlari::kaydet(QStringLiteral("TahsilatOnaylamaPage"),
        [](const QVariantMap &) -> QWidget * { return new TahsilatOnaylamaPage; });
    SayfaKayitlari::kaydet(
        QStringLiteral("OnaylamaPage"), [](const QVariantMap &) -> QWidget * { return new OnaylamaPage; });
    // also opened by the notification list for the order approval module
    SayfaKayitlari::kaydet(QStringLiteral("SiparisOnaylamaPage"),
        [](const QVariantMap &) -> QWidget * { return new SiparisOnaylamaPage; });
    // {satir: the ERP order row of the approval list}
    SayfaKayitlari::kaydet(QStringLiteral("BelgeDetaySistemPage"), [](const QVariantMap &a) -> QWidget * {
        return new BelgeDetaySistemPage(a.value(QStringLiteral("satir")).toMap());
    });
}
