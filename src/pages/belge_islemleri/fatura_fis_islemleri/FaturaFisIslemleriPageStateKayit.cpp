/*
 * Takes a document from the save button to the stored record. kaydet sends a stored document
 * (siparisID from 1 up) to siparisGuncelle and a new one to the header drawer; siparisOnayla runs
 * belgeyiKaydet, which waits for a campaign run, passes onayKontrol, writes through
 * m_back.fisOnayla, offers printing and ends in tahsilat. Both writing paths run inside
 * kayitEylemi, whose busy state kaydet tests first. The checks answer true or false and tell the
 * user themselves, so callers only stop.
 */
#include "FaturaFisIslemleriPageState.h"
#include "FaturaFisIslemleriPageStateYardimci.h"

#include "BllCariKart.h"
#include "KavDeger.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QDebug>
#include <QTimer>
#include <limits>
#include <qcoro/qcorosignal.h>

namespace {

using FaturaFisYardimci::L;
using FaturaFisYardimci::ayarAcik;
using FaturaFisYardimci::kodlar;
using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

// A decimal number as the messages write it: 0 reads 0.0.
QString ondalikMetin(double d)
{
    // Six decimals are written and trailing zeros cut, but one digit stays after the point: 1500
    // becomes 1500.000000 and then 1500.0, while 12.5 ends as 12.5.
    QString s = QString::number(d, 'f', 6);
    while (s.endsWith(QLatin1Char('0')) && !s.endsWith(L(".0")))
        s.chop(1);
    return s;
}

} // namespace

QCoro::Task<void> FaturaFisIslemleriPageState::siparisGuncelle()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    // A stored document is held to the same discount limit as a new one.
    if (!iskontoKontrol())
        co_return;
    // The text is carried out of the handler because C++ does not allow co_await inside a catch
    // block, and the alert has to be awaited.
    QString hata;
    try {
        co_await m_back.siparisGuncelle(satirlar, siparisID);
    } catch (const std::exception &e) {
        hata = QString::fromUtf8(e.what());
    }
    if (!ben)
        co_return;
    // The header is gone (deleted by a sync meanwhile): the screen stays with its lines.
    if (!hata.isEmpty()) {
        qWarning() << "Belge başlığı güncellenemedi:" << hata;
        co_await m_dialogs.showAlert(baglam, Static::getLangData(L("Hata")), hata, false);
        co_return;
    }
    // Closes with an empty value, unlike tahsilat, which passes the saved document's id.
    Q_EMIT kapat(QVariant());
}

QCoro::Task<void> FaturaFisIslemleriPageState::kaydet()
{
    // a save under way: the header drawer would only offer it again
    if (kayitEylemi->mesgul())
        co_return;
    fisNumarasiGetir();
    if (siparisID < 1) {
        // The campaign task is not awaited, so the drawer opens while lines are still being
        // rewritten. belgeyiKaydet makes up for this by waiting on m_kampanyaCalisiyor before it
        // saves.
        if (ayarAcik(Static::ayarlarJsonSistem(), "OTOMATIK_KAMPANYA_KONTROLU"))
            kampanyaUygula(false);
        co_await baslikCekmecesiAc();
        co_return;
    }
    co_await kayitEylemi->calistir([this] { return siparisGuncelle(); });
}

// Debit less credit, a missing side counting as zero: a debit of 1000 and a credit of 250 give
// 750.
double FaturaFisIslemleriPageState::bakiye(const M_CLCARD &cari)
{
    return cari.ondalik(L("DEBIT")).value_or(0) - cari.ondalik(L("CREDIT")).value_or(0);
}

QCoro::Task<void> FaturaFisIslemleriPageState::siparisOnayla()
{
    co_await kayitEylemi->calistir([this] { return belgeyiKaydet(); });
}

QCoro::Task<void> FaturaFisIslemleriPageState::belgeyiKaydet()
{
    yenile();
    QPointer<FaturaFisIslemleriPageState> ben(this);
    // A campaign run still writing lines would be saved half done.
    while (m_kampanyaCalisiyor) {
        // Tested again after each wake-up, since another waiting run may have started in between.
        co_await qCoro(this, &FaturaFisIslemleriPageState::kampanyaBitti);
        if (!ben)
            co_return;
    }
    // Filled only once the document has been written. An empty value at the end means a failed
    // check or a failed save, and the page then stays open.
    std::optional<double> kaydedilen;
    qint64 kaydedilenID = -1;
    QString hata;
    try {
        const bool gecti = co_await onayKontrol();
        if (!ben)
            co_return;
        if (gecti) {
            const double eskiBakiye = bakiye(cariKarti);
            const qint64 cariRef = cariKarti.tamsayi(L("LOGICALREF")).value_or(-1);
            // Read from the stored card before the write, to be compared with a second reading
            // after it. The card on screen, used for eskiBakiye, may hold another figure.
            const double kayitliOnce = bakiye(BllCariKart().cariKartGetirID(cariRef));
            // The total as checked by onayKontrol, kept in a local so that tahsilat gets this
            // amount whatever the later steps and the list refresh do to satirlar.
            const double toplam = satirlar.GENEL_TOPLAM;
            FisOnaylaSecenekleri f;
            f.parametreler = baslikBilgileri;
            f.status = tamsayi(onayBilgisi.value(L("DURUM")));
            f.accepteInv = tamsayi(faturaTuru.value(L("ID")), -1);
            // Without a chosen warehouse (a negative seciliDepo) the option keeps its own default.
            if (seciliDepo >= 0)
                f.depoID = seciliDepo;
            f.teklifGuncelleme = belgeTipi == 4 && erpReferansi.has_value();
            f.sevkHesapCarisi = sevkHesapCarisi;
            f.projeId = projeKodu;
            f.tarih = belgeTarihi;
            const qint64 tr = trCodeGetir();
            const M_ORDER_FICHE fis = co_await m_back.fisOnayla(satirlar, cariKarti, belgeTipi, tr,
                tamsayi(secilenDoviz.value(L("DovizTipi"))), false, -1, QString(), suruculer, f);
            if (!ben)
                co_return;
            // Set straight after the write: if numbering or printing below throws, the error is
            // shown but tahsilat still runs, because the document already exists.
            kaydedilen = toplam;
            kaydedilenID = fis.tamsayi(L("PK_ID")).value_or(-1);
            if (ayarAcik(Static::ayarlarJsonSistem(), "OTOMATIK_FIS_NO_GETIR_YEREL"))
                m_belgeNumarasi.setLocalBelgeNumarasiIT(belgeTipi, tr);
            // A missing setting counts as on. The print question is skipped only when the setting
            // is present and off.
            const QVariant sor = Static::ayarlarJson().value(L("BELGE_ISLEM_SONRASI_YAZDIRMA_SOR"));
            if (!sor.isValid() || ayarAcik(Static::ayarlarJson(), "BELGE_ISLEM_SONRASI_YAZDIRMA_SOR")) {
                const bool evet = co_await m_dialogs.showAlert(
                    baglam, Static::getLangData(L("bilgi")), Static::getLangData(L("yazdirma_sor")), true);
                if (!ben)
                    co_return;
                if (evet) {
                    // The balance the save wrote: only invoices move it.
                    const double kayitliSonra = bakiye(BllCariKart().cariKartGetirID(cariRef));
                    YazdirSecenekleri y;
                    y.iade = iade();
                    y.islemTuru = int(belgeTipi);
                    y.belgeTur = 1;
                    y.eskiBakiye = eskiBakiye;
                    // Only the change caused by the save is added to the balance on screen. With
                    // 900 on screen and a stored balance going from 1000 to 1200, the print shows
                    // 900 and 1100.
                    y.yeniBakiye = eskiBakiye + (kayitliSonra - kayitliOnce);
                    if (belgeTipi == 4)
                        y.teklifTur = 0;
                    const qint64 id = fis.tamsayi(L("PK_ID")).value_or(0);
                    // A yazdirici that has been set takes the place of the standard printing.
                    if (yazdirici)
                        yazdirici(id, y);
                    else
                        BllYazici().yazdir(id, y);
                }
            }
        }
    } catch (const std::exception &e) {
        hata = QString::fromUtf8(e.what());
    }
    if (!ben)
        co_return;
    // A failed save leaves the page with its lines; the button works again when this ends.
    if (!hata.isEmpty()) {
        qWarning() << "Belge kaydedilemedi:" << hata;
        co_await m_dialogs.showAlert(baglam, Static::getLangData(L("uyari")), hata, false);
        if (!ben)
            co_return;
    }
    // Reached after success, a refused check and an error alike, so the lines are listed afresh in
    // each case.
    co_await detayListele();
    if (ben && kaydedilen)
        tahsilat(*kaydedilen, kaydedilenID);
}

// Combines the checks into one answer. Up to fisNumarasiKontrol the first failure silences the
// ones after it, and the two steps that call m_back run only while the result is still true. The
// description and mandatory field tests below run regardless and can only turn the answer to
// false.
QCoro::Task<bool> FaturaFisIslemleriPageState::onayKontrol()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    bool sonuc = co_await riskKontrol();
    if (!ben)
        co_return false;
    sonuc = sonuc && boslukKontrol() && parametreKontrol();
    if (sonuc) {
        sonuc = co_await rezerveKontrol();
        if (!ben)
            co_return false;
    }
    sonuc = sonuc && iskontoKontrol();
    if (sonuc) {
        sonuc = co_await teslimTarihiKontrol();
        if (!ben)
            co_return false;
    }
    sonuc = sonuc && fisNumarasiKontrol();

    if (yetkiVar("BELGE_YETKI", "BELGE_ACIKLAMA_ZORUNLU")
        && baslikBilgileri.value(L("ACIKLAMA1")).toString().isEmpty()) {
        co_await m_dialogs.showAlert(
            baglam, Static::getLangData(L("Uyarı")), Static::getLangData(L("Açıklama alanı boş geçilemez")), false);
        if (!ben)
            co_return false;
        sonuc = false;
    }

    // Every missing field is told; the last one stays on screen.
    const QList<qint64> zorunlu = kodlar("ZORUNLU_BELGE_ISLEMI_PARAMETRELERI");
    // Missing, null and empty text all count as not filled in.
    auto metinBos = [this](const char *a) {
        const QVariant v = baslikBilgileri.value(L(a));
        return bos(v) || v.toString().isEmpty();
    };
    // Pairs a parameter code with its message, in the order the messages are shown. A new code
    // needs an entry here and a case in the switch; without the case eksik stays false and the
    // field is not enforced. Code 3, the shipping address, is tested in parametreKontrol.
    const std::pair<qint64, const char *> sira[] = { { 2, "uyari_zorunlu_depo_secimi" },
        { 7, "uyari_zorunlu_odeme_plani" }, { 8, "uyari_zorunlu_tasiyici_kodu" },
        { 5, "uyari_zorunlu_tic_islem_grubu" }, { 6, "uyari_zorunlu_teslim_sekli" }, { 11, "uyari_zorunlu_proje_kodu" },
        { 13, "uyari_zorunlu_belge_no" }, { 15, "uyari_zorunlu_aciklama1" }, { 16, "uyari_zorunlu_aciklama2" },
        { 17, "uyari_zorunlu_aciklama3" }, { 18, "uyari_zorunlu_ozel_kod" }, { 20, "uyari_zorunlu_surucu" } };
    for (const auto &[kod, anahtar] : sira) {
        if (!zorunlu.contains(kod))
            continue;
        bool eksik = false;
        switch (kod) {
        case 2:
            // Warehouse 0 is a valid choice; only a negative number means none. The payment plan
            // and the project, by contrast, must be 1 or more.
            eksik = seciliDepo < 0;
            break;
        case 7:
            eksik = cariKarti.tamsayi(L("PAYMENTREF")).value_or(0) < 1;
            break;
        case 8:
            eksik = cariKarti.metin(L("DELIVERYFIRM")).isEmpty();
            break;
        case 5:
            eksik = cariKarti.metin(L("TRADINGGRP")).isEmpty();
            break;
        case 6:
            eksik = cariKarti.metin(L("DELIVERYMETHOD")).isEmpty();
            break;
        case 11:
            eksik = projeKodu < 1;
            break;
        case 13:
            eksik = metinBos("BELGE_NO");
            break;
        case 15:
            eksik = metinBos("ACIKLAMA1");
            break;
        case 16:
            eksik = metinBos("ACIKLAMA2");
            break;
        case 17:
            eksik = metinBos("ACIKLAMA3");
            break;
        case 18:
            eksik = metinBos("OZEL_KOD");
            break;
        case 20:
            eksik = suruculer.isEmpty();
            break;
        }
        if (eksik) {
            KwDialogs::snackBar(Static::getLangData(L("uyari")), Static::getLangData(L(anahtar)), 1000);
            sonuc = false;
        }
    }
    co_return sonuc;
}

// SONUC decides: 0 lets the save go on, 1 leaves the decision to the user, and other values refuse
// it after an alert that names the limit.
QCoro::Task<bool> FaturaFisIslemleriPageState::riskKontrol()
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    const QVariantMap r = co_await m_riskLimiti.cariRiskKontrol(cariKarti.tamsayi(L("LOGICALREF")).value_or(-1),
        belgeTipi, satirlar.GENEL_TOPLAM, islemYonu.value_or(1), !iade(), 0);
    if (!ben)
        co_return false;
    const qint64 durum = tamsayi(r.value(L("SONUC")));
    const QString limit = ondalikMetin(sayi(r.value(L("LIMIT"))));
    if (durum == 0)
        co_return true;
    if (durum == 1) {
        const bool evet = co_await m_dialogs.showAlert(baglam, Static::getLangData(L("uyari")),
            Static::getLangData(L("islem_risk_limiti_uzerindedir")) + limit
                + Static::getLangData(L("islemi_tamamlamak_istiyor_musunuz")),
            true);
        // A page destroyed during the question counts as a no.
        co_return ben &&evet;
    }
    co_await m_dialogs.showAlert(baglam, Static::getLangData(L("uyari")),
        Static::getLangData(L("risk_asimi_nedeniyle")) + L(" : ") + limit, false);
    co_return false;
}

bool FaturaFisIslemleriPageState::boslukKontrol()
{
    if (!satirlar.DETAYLAR.isEmpty())
        return true;
    KwDialogs::snackBar(Static::getLangData(L("uyari")), Static::getLangData(L("uyari_bos_fis_kayit")), 4000);
    return false;
}

bool FaturaFisIslemleriPageState::parametreKontrol()
{
    // Passes when code 3 is not among the mandatory ones, or when the chosen address has a
    // LOGICALREF above zero.
    if (!kodlar("ZORUNLU_BELGE_ISLEMI_PARAMETRELERI").contains(3)
        || tamsayi(baslikBilgileri.value(L("SEVK_ADRESI")).toMap().value(L("LOGICALREF"))) > 0)
        return true;
    KwDialogs::snackBar(Static::getLangData(L("uyari")), Static::getLangData(L("uyari_zorunlu_sevk_adresi")), 1000);
    return false;
}

QCoro::Task<bool> FaturaFisIslemleriPageState::rezerveKontrol()
{
    // An action in the place of a check: it applies to type 1 with DURUM 1, and the answer is true
    // either way. Only an exception from m_back stops the save here, and belgeyiKaydet shows its
    // text.
    if (tamsayi(rezerveBilgisi.value(L("DURUM"))) == 1 && belgeTipi == 1)
        co_await m_back.rezerveIslemi(
            cariKarti.tamsayi(L("LOGICALREF")).value_or(-1), siparisID, rezerveBilgisi.value(L("TARIH")).toDateTime());
    co_return true;
}

bool FaturaFisIslemleriPageState::iskontoKontrol()
{
    // Discounts beyond the whole: no document, a return included, is saved below zero.
    if (satirlar.GENEL_TOPLAM < 0) {
        KwDialogs::snackBar(
            Static::getLangData(L("uyari")), Static::getLangData(L("genel_iskonto_toplami_asamaz")), 1200);
        return false;
    }
    // Returns are exempt from the rate limit, but not from the test for a negative total above.
    if (iade())
        return true;
    const double iskonto = satirlar.KAMPANYASIZ_TOPLAM_ISKONTO;
    // A document of no total: any discount on it is above every limit, none is below all.
    if (iskonto == 0)
        return true;
    // The rate is taken against GENEL_TOPLAM: a discount of 30 on a total of 120 gives 25.
    // Infinity stands in where the division by zero would be.
    const double oran = satirlar.GENEL_TOPLAM == 0 ? std::numeric_limits<double>::infinity()
                                                   : iskonto * 100.0 / satirlar.GENEL_TOPLAM;
    // A rate exactly at the limit passes, so 25 is accepted with a limit of 25 and refused with
    // 20.
    if (!(oran > sayi(belgeYetki.value(L("MAX_ISKONTO_ORAN")))))
        return true;
    KwDialogs::snackBar(Static::getLangData(L("uyari")), Static::getLangData(L("max_iskonto_oranini_gectiniz")), 1200);
    return false;
}

QCoro::Task<bool> FaturaFisIslemleriPageState::teslimTarihiKontrol()
{
    // Runs for type 1 with code 10 selected. Like rezerveKontrol it answers true whether or not it
    // had anything to do.
    if (belgeTipi == 1 && kodlar("SECILEN_BELGE_ISLEMI_PARAMETRELERI").contains(10))
        co_await m_back.teslimTarihiIslemi(cariKarti.tamsayi(L("LOGICALREF")).value_or(-1), siparisID, teslimTarihi);
    co_return true;
}

bool FaturaFisIslemleriPageState::fisNumarasiKontrol()
{
    // A header without FIS_NO reads as empty text here, so a missing number and a blank one are
    // refused alike.
    if (!ayarAcik(Static::ayarlarJsonSistem(), "ZORUNLU_FIS_NUMARASI")
        || !baslikBilgileri.value(L("FIS_NO")).toString().isEmpty())
        return true;
    KwDialogs::snackBar(Static::getLangData(L("uyari")),
        Static::getLangData(L("Fiş Numarası girilmeniz zorunlu kılınmıştır.")), 2000);
    return false;
}

void FaturaFisIslemleriPageState::tahsilat(double tutar, qint64 fisID)
{
    QPointer<FaturaFisIslemleriPageState> ben(this);
    // Cash documents go on to the collection page, except for type 1, which closes like the
    // others.
    const bool pesin = belgeSecenekleri.value(L("PESIN")).toBool() && belgeTipi != 1;
    // After the save's own step has finished.
    QTimer::singleShot(0, this, [ben, pesin, tutar, fisID]() {
        if (!ben)
            return;
        // Without cash the page reports its result and closes. The cash path opens the collection
        // page with the amount filled in and does not emit kapat here.
        if (!pesin) {
            // the header's id lets the opener act on the saved document (an ERP order edit)
            Q_EMIT ben->kapat(QVariantMap { { L("islem"), 1 }, { L("PK_ID"), fisID } });
            return;
        }
        const QVariantMap a { { L("cari"), ben->cariKarti.toJson() }, { L("cpType"), ben->islemYonu.value_or(1) },
            { L("tutar"), tutar }, { L("fisNo"), QString() }, { L("aciklama"), QString() }, { L("islemTuru"), 0 },
            { L("duzenleme"), 0 } };
        SayfaKayitlari::ac(ben->baglam, L("MusteriTahsilatOdemePage"), a);
    });
}
