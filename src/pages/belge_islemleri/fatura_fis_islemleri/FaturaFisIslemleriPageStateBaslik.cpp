/*
 * Changes the header data of the document and prints its lines. The selection methods open a page,
 * wait for the answer, check its type, keep it in a member such as sevkHesapCarisi or
 * baslikBilgileri and call yenile. A new payment plan can also reprice the stored lines, which are
 * then reloaded. The two print methods copy satirlar.DETAYLAR into a print request and give it to
 * yazdirici if that is set, otherwise to BllYazici.
 */
#include "FaturaFisIslemleriPageState.h"
#include "FaturaFisIslemleriPageStateYardimci.h"

#include "KavDeger.h"
#include "SayfaKayitlari.h"
#include "Static.h"

namespace {

using FaturaFisYardimci::L;
using FaturaFisYardimci::kodlar;
using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

} // namespace

QCoro::Task<void> FaturaFisIslemleriPageState::baslikCekmecesiAc()
{
    QVariantMap argumanlar;
    // The type is spelled out so the variant holds a plain QObject pointer; leaving it to
    // deduction would store the derived pointer type. The drawer works on this very object, so no
    // result has to be read back.
    argumanlar.insert(L("durum"), QVariant::fromValue<QObject *>(this));
    co_await SayfaKayitlari::modalAc(baglam, L("FaturaFisBaslikCekmecesi"), argumanlar);
}

QList<qint64> FaturaFisIslemleriPageState::secilenParametreler()
{
    return kodlar("SECILEN_BELGE_ISLEMI_PARAMETRELERI");
}

QCoro::Task<void> FaturaFisIslemleriPageState::musteriSecModal()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const QVariantMap a { { L("mod"), 1 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("MusteriListePage"), a);
    if (!ben)
        co_return;
    // An empty answer keeps the account chosen before.
    if (sonuc.typeId() == QMetaType::QVariantMap && !sonuc.toMap().isEmpty())
        sevkHesapCarisi = sonuc.toMap();
    yenile();
}

QCoro::Task<void> FaturaFisIslemleriPageState::showDriverListPage()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("DriverListPage"));
    if (!ben)
        co_return;
    // An empty list is accepted too and clears the drivers chosen before, unlike the empty maps
    // refused by the account and address selections.
    if (sonuc.typeId() == QMetaType::QVariantList)
        suruculer = sonuc.toList();
    yenile();
}

QCoro::Task<void> FaturaFisIslemleriPageState::sevkAdresiSec()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const QVariantMap a { { L("cari"), cariKarti.toJson() }, { L("mod"), 2 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("MusteriSevkAdresleriPage"), a);
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap || sonuc.toMap().isEmpty())
        co_return;
    baslikBilgileri.insert(L("SEVK_ADRESI"), sonuc.toMap());
    yenile();
}

QCoro::Task<void> FaturaFisIslemleriPageState::ozelKodSec()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const QVariantMap a { { L("tur"), belgeTipi }, { L("varyant"), islemYonu.value_or(-1) }, { L("bayrak1"), 0 },
        { L("kodTipi"), -1 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("BelgeKodTanimlariPage"), a);
    if (!ben)
        co_return;
    // The page may answer with a map holding SPECODE or with a plain value. If it gives neither,
    // kod stays empty and is stored that way.
    QString kod;
    if (sonuc.typeId() == QMetaType::QVariantMap)
        kod = sonuc.toMap().value(L("SPECODE")).toString();
    else if (!bos(sonuc))
        kod = sonuc.toString();
    baslikBilgileri.insert(L("OZEL_KOD"), kod);
    yenile();
}

void FaturaFisIslemleriPageState::dovizSec(const QVariant &dovizTipi)
{
    for (const QVariant &v : std::as_const(dovizListesi)) {
        // The two fallbacks differ on purpose of the comparison: an unreadable type in the list
        // can then not match an unreadable argument. Without a match secilenDoviz stays as it was.
        if (tamsayi(v.toMap().value(L("DovizTipi")), -99999) == tamsayi(dovizTipi, -99998)) {
            secilenDoviz = v.toMap();
            yenile();
            return;
        }
    }
}

// Keeps only the payment plans the user's permissions name. An empty permission list means no
// restriction, not that nothing is allowed.
void FaturaFisIslemleriPageState::odemePlanlariniDaralt()
{
    const QVariantList yetkili = Yetki()
                                     .kayitliBelge()
                                     .value(L("YETKI_ROOT"))
                                     .toMap()
                                     .value(L("BELGE_YETKI"))
                                     .toMap()
                                     .value(L("YETKILI_ODEME_PLANLARI"))
                                     .toList();
    if (yetkili.isEmpty())
        return;
    QList<qint64> refler;
    for (const QVariant &v : yetkili)
        refler << tamsayi(v, -1);
    QVariantList kalan;
    // Walks the plans and not the permissions, so their order is kept: plans 3, 4, 5 with
    // permissions 5 and 3 leave 3, 5.
    for (const QVariant &p : std::as_const(sabitler.odemePlanlari))
        if (refler.contains(tamsayi(p.toMap().value(L("LOGICALREF")), -1)))
            kalan << p;
    sabitler.odemePlanlari = kalan;
}

QCoro::Task<void> FaturaFisIslemleriPageState::odemePlaniDegistir(QVariant plan)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    // Set before the question, so the new plan holds even if the user declines. The answer decides
    // only whether the existing lines are repriced.
    cariKarti.setDeger(L("PAYMENTREF"), tamsayi(plan));
    const bool evet = co_await m_dialogs.showAlert(
        baglam, Static::getLangData(L("uyari")), Static::getLangData(L("birim_fiyat_guncellenecektir")), true);
    if (!ben)
        co_return;
    if (evet) {
        co_await m_back.fiyatGuncelleMethod(
            baglam, trCodeGetir(), satirlar.DETAYLAR, cariKarti, tamsayi(plan), cariKarti, belgeTipi);
        if (!ben)
            co_return;
        co_await detayListele();
        co_return;
    }
    yenile();
}

// Prints without a stored document: -1 goes in place of the id, and the header is built from the
// customer card.
void FaturaFisIslemleriPageState::kaydetmedenYazdir()
{
    YazdirSecenekleri y;
    y.iade = iade();
    y.belgeTur = 1;
    y.islemTuru = int(belgeTipi);
    QList<QVariantMap> l;
    for (const M_ORDER_LINE &s : std::as_const(satirlar.DETAYLAR))
        l << s.toJson();
    y.fisDetaylari = l;
    y.fis = BllYazici::tanimsizFisOlustur(cariKarti);
    if (yazdirici)
        yazdirici(-1, y);
    else
        BllYazici().yazdir(-1, y);
}

QCoro::Task<void> FaturaFisIslemleriPageState::teklifYazdir()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const QVariantList secenekler { QVariantMap {
                                        { L("ID"), 1 }, { L("NAME"), Static::getLangData(L("kendim_icin")) } },
        QVariantMap { { L("ID"), 2 }, { L("NAME"), Static::getLangData(L("musteri_icin")) } } };
    const int secim = co_await m_dialogs.showRadioAlert(baglam, Static::getLangData(L("yazdirma_turu")), secenekler, 1);
    if (!ben)
        co_return;
    const bool musteriIcin = secim == 2;
    // Has to finish before the loop below, which reads KAR_ORANI from the lines. Without a page
    // set, the rates already on the lines are used.
    if (musteriIcin && karOraniSayfasi) {
        co_await m_dialogs.showPageInModal(baglam, karOraniSayfasi());
        if (!ben)
            co_return;
    }
    // The raised prices go only to the print: the lines held here keep theirs, so a later
    // edit stores no profit in them.
    QList<QVariantMap> l;
    for (M_ORDER_LINE &s : satirlar.DETAYLAR) {
        M_ORDER_LINE kopya = s;
        if (musteriIcin) {
            const double fiyat = s.ondalik(L("PRICE")).value_or(0);
            // A price of 200 with a KAR_ORANI of 15 prints as 200 + 200 * 15 / 100 = 230. The rate
            // is read before the next statement clears it on the held line, so it is used for one
            // print only.
            kopya.setDeger(L("PRICE"), fiyat + fiyat * s.ondalik(L("KAR_ORANI")).value_or(0) / 100.0);
            s.setDeger(L("KAR_ORANI"), 0.0);
        }
        l << kopya.toJson();
    }
    YazdirSecenekleri y;
    y.iade = false;
    y.fisDetaylari = l;
    y.fis = BllYazici::tanimsizFisOlustur(cariKarti);
    y.islemTuru = 4;
    y.teklifTur = musteriIcin ? 1 : 0;
    if (yazdirici)
        yazdirici(siparisID, y);
    else
        BllYazici().yazdir(siparisID, y);
    yenile();
}
