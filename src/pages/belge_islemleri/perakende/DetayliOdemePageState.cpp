/*
 * Does the arithmetic of a split payment and writes its discount into the parked order lines. The
 * constructor fills the cash boxes and proposes the whole total; acilis has to run before a
 * discount is set, because it finds the default customer and reads the rates the lines start from.
 * Payments then pass through tutarEkle, which ends the dialog once the total is covered, and
 * discounts through indirimKaydet, which updates the lines and reads the totals back. The
 * coroutines watch m_canli and stop touching members once this object is gone.
 */
#include "DetayliOdemePageState.h"

#include "BekleyenSatirlar.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <cmath>

namespace {

// An amount to the company's decimals, as the screen shows it.
double para(double v)
{
    return Ortak::inputFormatMoney(v);
}

} // namespace

DetayliOdemePageState::DetayliOdemePageState(
    QList<M_BANK_ACC> bankaHesaplari, LINE_DETAILS satisDetaylari, M_CLCARD cari, QVariantMap araSatis, bool iade)
    : bankaHesaplari(std::move(bankaHesaplari))
    , cari(std::move(cari))
    , araSatis(std::move(araSatis))
    , iade(iade)
    , toplamlar(std::move(satisDetaylari))
{
    personelYetkiIslem();
    verilen = kalanTutarHesapla();
}

void DetayliOdemePageState::personelYetkiIslem()
{
    kasalar.clear();
    const QVariantList l = Yetki()
                               .kayitliBelge()
                               .value(L("YETKI_ROOT"))
                               .toMap()
                               .value(L("BELGE_YETKI"))
                               .toMap()
                               .value(L("YETKILI_KASA_LISTESI"))
                               .toList();
    // The fallbacks differ on purpose: -1 here and -2 in the loop, so a listed box without a
    // readable LOGICALREF is not mistaken for the user's own box.
    const qint64 kendi = KavDeger::tamsayi(m_localStorage.storagePersonelGetirMapped().value(L("CS_REF")), -1);
    bool var = false;
    for (const QVariant &v : l) {
        kasalar << v.toMap();
        if (KavDeger::tamsayi(v.toMap().value(L("LOGICALREF")), -2) == kendi)
            var = true;
    }
    // The user's own box is added when the permissions do not list it, so kasalar holds at least
    // one entry afterwards.
    if (!var)
        kasalar << QVariantMap { { L("LOGICALREF"), kendi }, { L("NAME"), dil("Varsayılan") } };
}

namespace {
// the parked sale's lines of the customer the dialog shows
BekleyenSatirlar::Kosul satirKosulu(const M_CLCARD &cari, qint64 araSatis)
{
    return BekleyenSatirlar::belgeKosulu(BekleyenSatirlar::sabitKimlik(BekleyenTur::Perakende),
        cari.tamsayi(L("LOGICALREF")).value_or(-1), araSatis);
}
} // namespace

QCoro::Task<void> DetayliOdemePageState::acilis()
{
    std::weak_ptr<int> canli = m_canli;
    if (const std::optional<M_CLCARD> c = m_cariKart.onTanimliCariGetir())
        onTanimliCari = *c;
    // The third discount the lines carry (the customer's rate, a rate a return took over)
    // stays: the dialog's discount comes on top of it, so a sale costs the same paid at once
    // or split.
    m_tabanIskontolar.clear();
    const BekleyenSatirlar::Kosul k = satirKosulu(onTanimliCari, araSatisId());
    // A failed read counts as no lines; indirimKaydet then skips its update and just refreshes the
    // totals.
    const std::optional<QList<QVariantMap>> satirlar
        = m_siparisDetay.execRawQuerySelect(L("select PK_ID, DISCOUNT3 from M_ORDER_LINE where ") + k.sql, k.degerler);
    for (const QVariantMap &r : satirlar.value_or(QList<QVariantMap>()))
        m_tabanIskontolar.insert(KavDeger::tamsayi(r.value(L("PK_ID")), -1), KavDeger::sayi(r.value(L("DISCOUNT3"))));
    // A rate of 0 gives the lines their own rates again, so nothing changes in them; the call is
    // needed for the fresh totals it loads.
    co_await indirimKaydet(0);
    if (canli.expired())
        co_return;
    ciz();
}

qint64 DetayliOdemePageState::araSatisId() const
{
    return KavDeger::tamsayi(araSatis.value(L("PK_ID")), -1);
}

double DetayliOdemePageState::ustUsteIskonto(double taban, double oran)
{
    // The two early returns hand the rate back untouched, free of rounding from the formula.
    // Otherwise the second rate applies to what the first one leaves: 20 with 5 on top is 100 - 80
    // * 95 / 100 = 24, not 25.
    if (oran == 0)
        return taban;
    if (taban == 0)
        return oran;
    return 100.0 - (100.0 - taban) * (100.0 - oran) / 100.0;
}

double DetayliOdemePageState::odenen() const
{
    double verilen = 0;
    for (const OdemeListesi &o : odemeler)
        verilen += o.VERILEN_TUTAR;
    return para(verilen);
}

double DetayliOdemePageState::kalanTutarHesapla() const
{
    // The difference is rounded again because a subtraction of doubles can leave a remnant: 0.3 -
    // 0.1 is slightly below 0.2. tutarEkle compares this result with 0 and with the entered
    // amount.
    return para(para(toplamlar.GENEL_TOPLAM) - odenen());
}

bool DetayliOdemePageState::cariSecili() const
{
    // A missing reference counts as -1 on both sides, so two customers without one are taken as
    // the same.
    return cari.tamsayi(L("LOGICALREF")).value_or(-1) != onTanimliCari.tamsayi(L("LOGICALREF")).value_or(-1);
}

void DetayliOdemePageState::kapan()
{
    if (m_kapandi)
        return;
    // Set before the callback runs, so a second click or a call from inside kapat cannot hand the
    // payments over twice.
    m_kapandi = true;
    if (kapat)
        kapat(odemeler);
}

void DetayliOdemePageState::tutarEkle(int tur, std::optional<qint64> kasa, M_BANK_ACC hesap)
{
    if (m_kapandi)
        return;
    const double r = kalanTutarHesapla();
    // Nothing left to pay: the sale is covered, no payment of 0 or less is booked.
    if (r <= 0) {
        kapan();
        return;
    }
    // With 100 left and 60 entered, a line of 60 is added and 40 becomes the next proposal. If 50
    // is entered then, the line gets 40, not 50, and the dialog closes. An entry of 0 or less adds
    // no line and just puts the remaining amount back into the field.
    const double m = verilen;
    if (m > 0) {
        OdemeListesi o;
        o.ISLEM_TIPI = tur;
        o.TAHSILAT_ODEME_TIP = 1;
        o.BANKA_HESAP = hesap;
        o.KASA_ID = kasa;
        o.VERILEN_TUTAR = m >= r ? r : para(m);
        odemeler << o;
        if (m >= r) {
            kapan();
            return;
        }
    }
    verilen = kalanTutarHesapla();
    ciz();
}

void DetayliOdemePageState::kasaSecildi(int sira)
{
    if (sira < 0 || sira >= kasalar.size())
        return;
    const qint64 ref = KavDeger::tamsayi(kasalar.at(sira).value(L("LOGICALREF")), -1);
    sonKasa = ref;
    tutarEkle(1, ref, M_BANK_ACC());
}

QCoro::Task<void> DetayliOdemePageState::bankaSecildi()
{
    if (bankaHesaplari.isEmpty()) {
        co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("uyari_banka_hesabi"), false);
        co_return;
    }
    if (bankaHesaplari.size() == 1) {
        // A single account needs no choice, so it is booked at once; with several, the picker
        // decides.
        tutarEkle(4, std::nullopt, bankaHesaplari.first());
        co_return;
    }
    co_await bankaHesaplariModalDetayliOdeme();
}

QCoro::Task<void> DetayliOdemePageState::bankaHesaplariModalDetayliOdeme()
{
    std::weak_ptr<int> canli = m_canli;
    QVariantList l;
    for (const M_BANK_ACC &h : bankaHesaplari)
        l << h.toJson();
    const QVariantMap a { { L("hesaplar"), l } };
    const QVariant secilen = co_await SayfaKayitlari::modalAc(baglam, L("BankaHesapListesiPage"), a);
    // A dismissed picker returns something other than a map, and then nothing is booked.
    if (canli.expired() || secilen.typeId() != QMetaType::QVariantMap)
        co_return;
    tutarEkle(4, std::nullopt, M_BANK_ACC::fromJson(secilen.toMap()));
}

void DetayliOdemePageState::cariHesabaAktar()
{
    // Ends the dialog with the payments made so far; an unpaid rest is not in the list.
    kapan();
}

QCoro::Task<void> DetayliOdemePageState::indirimAyarla(int mod)
{
    std::weak_ptr<int> canli = m_canli;
    const double onceki = m_oran;
    // The dialog's discount is removed first, so that the share below is worked out from the
    // undiscounted total and not from one already reduced by it.
    co_await indirimKaydet(0);
    if (canli.expired())
        co_return;
    double v = indirim;
    if (mod == 1) {
        // The amount is taken off the whole sale, so it is a share of the whole total.
        const double toplam = toplamlar.GENEL_TOPLAM;
        if (toplam <= 0)
            co_return;
        // An amount of 30 on a total of 200 becomes 100 * 30 / 200 = 15 percent. The check above
        // keeps a total of 0 out of the division.
        v = 100.0 * v / toplam;
    }
    // The isfinite test is needed for NaN, for which both range comparisons are false.
    if (!std::isfinite(v) || v > 100 || v < 0) {
        co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("max_iskonto_oranini_gectiniz"), false);
        co_return;
    }
    co_await indirimKaydet(v);
    if (canli.expired())
        co_return;
    // What is paid is never more than the sale: a discount that would bring the total below
    // it is refused and the one before it is put back.
    if (kalanTutarHesapla() < 0) {
        co_await indirimKaydet(onceki);
        if (canli.expired())
            co_return;
        co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("indirim_odenen_tutari_asiyor"), false);
    }
}

QCoro::Task<void> DetayliOdemePageState::indirimKaydet(double oran)
{
    std::weak_ptr<int> canli = m_canli;
    // one statement for all lines, each its own rate with the dialog's on top
    if (!m_tabanIskontolar.isEmpty()) {
        QString durum;
        QVariantList degerler;
        // With a rate of 20, lines that started at 0 and 10 get 20 and 28. The start rates stay as
        // they were in m_tabanIskontolar, so repeated discounts replace one another and do not
        // pile up. An empty hash must not get here, since a CASE without a WHEN is not valid SQL.
        for (auto it = m_tabanIskontolar.cbegin(); it != m_tabanIskontolar.cend(); ++it) {
            durum += L(" when ? then ?");
            degerler << it.key() << ustUsteIskonto(it.value(), oran);
        }
        const BekleyenSatirlar::Kosul k = satirKosulu(onTanimliCari, araSatisId());
        // The placeholders are positional: the pairs of the CASE come first in the statement, so
        // the values of the condition are bound after them.
        degerler << k.degerler;
        m_siparisDetay.execRawQuery(
            L("update M_ORDER_LINE set DISCOUNT3 = case PK_ID") + durum + L(" else DISCOUNT3 end where ") + k.sql,
            degerler);
    }
    m_oran = oran;
    LINE_DETAILS l = co_await m_back.detayListele(onTanimliCari, 7, araSatisId());
    if (canli.expired())
        co_return;
    toplamlar = l;
    verilen = kalanTutarHesapla();
    ciz();
}
