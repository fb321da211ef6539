/*
 * Holds the edited copy of one document line and applies the rules for quantity, price, discount
 * and reservation to it. An input calls in, the new value is checked against the line's own
 * columns, and the line is updated or a refusal is shown; ciz() then asks the page to redraw where
 * the fields may differ. A typed price waits in girilenFiyat until it is submitted or onayla()
 * applies it. The steps that open another page check m_canli on return, before they touch this
 * object again.
 */
#include "FaturaFisKalemDetayPageState.h"

#include "BllDovizCins.h"
#include "KavDiyalog.h"
#include "KavMetin.h"
#include "M_ITEM_PRICE_LIST.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

namespace {

// Absent, null, empty and unreadable values all give varsayilan, while a real 0 is returned as 0.
// So "12.5" gives 12.5 and "abc" gives the default.
double sayi(const QVariant &v, double varsayilan = 0)
{
    if (!v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        return varsayilan;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : varsayilan;
}

// Text counts as on only when it is exactly "true" or "1". QVariant's own toBool() would take
// nearly any other non-empty text as true, hence the separate branch.
bool ayarAcik(const char *ad)
{
    const QVariant v = Static::ayarlarJsonSistem().value(L(ad));
    if (v.typeId() == QMetaType::QString)
        return v.toString() == L("true") || v.toString() == L("1");
    return v.toBool();
}

// There is no default here: a right that is not set gives an empty string, so it never equals "1".
QString yetki(const char *grup, const char *anahtar)
{
    return Yetki().kayitliBelge().value(L("YETKI_ROOT")).toMap().value(L(grup)).toMap().value(L(anahtar)).toString();
}

// 10 prints as 10.0, 12.75 as 12.75.
QString duzSayi(double d)
{
    QString s = QString::number(d, 'g', 15);
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
        s += L(".0");
    return s;
}

} // namespace

FaturaFisKalemDetayPageState::FaturaFisKalemDetayPageState(M_ORDER_LINE satir, qint64 tur, QString kod,
    QVariantList tupTurleri, qint64 tupTurId, bool iadeMi, M_CLCARD c, double max, std::optional<qint64> tr)
    : siparisDetay(std::move(satir))
    , mType(tur)
    , specode(std::move(kod))
    , tupHareketTurleri(std::move(tupTurleri))
    , tupHareketTurId(tupTurId)
    , iade(iadeMi)
    , cari(std::move(c))
    , maxMiktar(max)
    , trCode(tr)
{
    belgeYetki = Yetki().belgeYetkiAyarlari(int(mType));
    rezerveDurumu = siparisDetay.tamsayi(L("DORESERVE")) == 1;
    // The price at opening, kept because fiyatDegisikligi() returns to it when a new price is
    // refused.
    ilkFiyat = siparisDetay.ondalik(L("PRICE")).value_or(0);
}

bool FaturaFisKalemDetayPageState::kampanyaSatiri() const
{
    return siparisDetay.tamsayi(L("SITEID")) == 1;
}

bool FaturaFisKalemDetayPageState::takipli() const
{
    return siparisDetay.tamsayi(L("TRACK_TYPE")).value_or(0) >= 1;
}

// Says whether a price may stand, leaving at the first reason that allows it: no cost above 0 is
// known, the price is not under the cost, the user is not barred, or the document code is exempt.
// With a cost of 80, a price of 80 passes at once, while 79.99 goes on to the right and the code.
// Without an argument the line's own PRICE is tested.
bool FaturaFisKalemDetayPageState::canSellBelowCost(std::optional<double> newPrice) const
{
    const std::optional<double> maliyet = siparisDetay.ondalik(L("COSTVAL"));
    if (!maliyet || !(*maliyet > 0))
        return true;
    const double fiyat = newPrice.value_or(siparisDetay.ondalik(L("PRICE")).value_or(0));
    if (!(*maliyet > fiyat))
        return true;
    if (yetki("MALZEME_YETKI", "MALIYET_ALTINDA_SATAMASIN") != L("1"))
        return true;
    static const QList<qint64> serbest { 11, 12, 13, 25, 50, 51, -1 };
    // An absent code is not the same as -1: the absent one gets no exemption, while -1 is in the
    // list.
    if (trCode && serbest.contains(*trCode))
        return true;
    return false;
}

// Only records and shows the refusal; putting the line back in order is up to the caller.
void FaturaFisKalemDetayPageState::reddet()
{
    sonRet = Static::getLangData(L("%1 ürününü %2 fiyatından düşük bir fiyata satamazsınız."))
                 .arg(siparisDetay.metin(L("STOCK_NAME")), duzSayi(siparisDetay.ondalik(L("COSTVAL")).value_or(0)));
    KwDialogs::snackBar(Static::getLangData(L("uyari")), sonRet, 1200);
}

void FaturaFisKalemDetayPageState::fiyatDegisikligi(double v)
{
    if (ayarAcik("FIYAT_INDIRIMI_YUZDE_OLARAK_YANSIT")) {
        fiyatIndirimiIskontoKontrol(v);
        return;
    }
    if (canSellBelowCost(v)) {
        siparisDetay.setDeger(L("PRICE"), v);
    } else {
        reddet();
        // Goes back to the price the page opened with, not to the last one accepted.
        siparisDetay.setDeger(L("PRICE"), ilkFiyat);
    }
    ciz();
}

// Books a price cut as a discount and keeps the list price. With TPRICE 200 and v 150, DISCOUNT1
// becomes (200 - 150) * 100 / 200 = 25 and PRICE returns to 200. A price at or above the list
// price is stored directly and DISCOUNT1 stays, or becomes 0 if it was unset. A refused price
// changes nothing in the line.
void FaturaFisKalemDetayPageState::fiyatIndirimiIskontoKontrol(double v)
{
    const double liste = siparisDetay.bos(L("TPRICE")) ? 1 : Ortak::inputFormatMoney(siparisDetay.deger(L("TPRICE")));
    if (!canSellBelowCost(v)) {
        reddet();
        ciz();
        return;
    }
    if (v < liste && liste > 0) {
        siparisDetay.setDeger(L("DISCOUNT1"), Ortak::inputFormatMoney((liste - v) * 100 / liste));
        siparisDetay.setDeger(L("PRICE"), siparisDetay.deger(L("TPRICE")));
    } else {
        siparisDetay.setDeger(L("PRICE"), v);
        siparisDetay.setDeger(L("DISCOUNT1"), siparisDetay.ondalik(L("DISCOUNT1")).value_or(0));
    }
    ciz();
}

void FaturaFisKalemDetayPageState::discountControl(int n, double x)
{
    const QString alan = L("DISCOUNT%1").arg(n);
    // Written before the check because the calculation below reads all six discounts from the
    // line. If the result is refused, this discount becomes 0, not its earlier value.
    siparisDetay.setDeger(alan, x);
    auto o = [this](const char *a) { return siparisDetay.ondalik(L(a)).value_or(0); };
    const double fiyat = o("PRICE");
    const std::optional<double> ekVergi = siparisDetay.ondalik(L("ADDTAXCONVFACT"));
    const Price p = Ortak::fiyatHesapla(fiyat, o("AMOUNT"), o("VAT"), o("DISCOUNT1"), o("DISCOUNT2"), o("DISCOUNT3"),
        o("DISCOUNT4"), o("DISCOUNT5"), o("DISCOUNT6"), int(siparisDetay.tamsayi(L("VATINC")).value_or(0)),
        int(trCode.value_or(-1)), ekVergi, siparisDetay.ondalik(L("ADDTAXRATE")), siparisDetay.ondalik(L("EFFECTKDV")));
    // The unit price after the discounts is what the unit cost is compared with; the line's
    // whole total would let a discount below cost pass for any quantity above 1.
    const double birimNet = p.toplam != 0 ? fiyat * p.araToplam / p.toplam : fiyat;
    // With a price of 100, toplam 300 and araToplam 240, the net unit price is 100 * 240 / 300 =
    // 80. A toplam of 0 would divide by zero, so the plain price is used then.
    if (!canSellBelowCost(birimNet)) {
        siparisDetay.setDeger(alan, 0.0);
        reddet();
        ciz();
    }
}

QCoro::Task<void> FaturaFisKalemDetayPageState::miktarArttirAzalt(int adim)
{
    const double miktar = siparisDetay.ondalik(L("AMOUNT")).value_or(0);
    // Only steps up are limited, and a limit of 0 or below means none. With a limit of 5, the step
    // from 4 to 5 passes and the one from 5 is refused.
    if (adim > 0 && maxMiktar > 0 && !(maxMiktar > miktar)) {
        co_await m_dialogs.showAlert(baglam, Static::getLangData(L("Uyarı")),
            Static::getLangData(L("Sevkiyat Max Miktarın Üzerine Çıkılmıştır")), false);
        co_return;
    }
    if (specode == L("TUP"))
        co_return;
    if (takipli()) {
        co_await m_dialogs.showAlert(
            baglam, Static::getLangData(L("uyari")), Static::getLangData(L("urun_takip_turu_miktar")), false);
        co_return;
    }
    // Stepping down from 1 would give 0, so the step is ignored and the quantity stays at 1.
    if (miktar + adim > 0) {
        siparisDetay.setDeger(L("AMOUNT"), miktar + adim);
        ciz();
    }
}

void FaturaFisKalemDetayPageState::miktarYazildi(double miktar)
{
    if (miktar > 0)
        siparisDetay.setDeger(L("AMOUNT"), miktar);
}

void FaturaFisKalemDetayPageState::miktarOnaylandi(double miktar)
{
    miktarYazildi(miktar);
    ciz();
}

void FaturaFisKalemDetayPageState::fiyatYazildi(double fiyat)
{
    // 0 stands for "nothing typed" in girilenFiyat, so a typed 0 is replaced by the price the line
    // already has.
    girilenFiyat = fiyat != 0 ? fiyat : siparisDetay.ondalik(L("PRICE")).value_or(0);
}

void FaturaFisKalemDetayPageState::iskontoYazildi(int n, double oran)
{
    discountControl(n, oran);
}

void FaturaFisKalemDetayPageState::kdvYazildi(double oran)
{
    siparisDetay.setDeger(L("VAT"), oran);
}

QCoro::Task<void> FaturaFisKalemDetayPageState::birimFiyatIslem()
{
    const QVariantMap argumanlar { { L("siparisDetay"), siparisDetay.toJson() }, { L("mType"), mType } };
    // Taken before the wait, because the page may close while the other one is open. After that no
    // member may be used, so expired() is tested first; a result that is not a map leaves the line
    // as it was.
    const std::weak_ptr<int> canli = m_canli;
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("BirimFiyatHesapPage"), argumanlar);
    if (canli.expired() || sonuc.typeId() != QMetaType::QVariantMap)
        co_return;
    const QVariantMap r = sonuc.toMap();
    const double birim = sayi(r.value(L("birimFiyat")), 0.0);
    if (canSellBelowCost(birim)) {
        siparisDetay.setDeger(L("PRICE"), birim);
        if (mType == 1)
            siparisDetay.setDeger(L("VATINC"), qint64(sayi(r.value(L("kdvDahil")))));
    } else {
        reddet();
    }
    ciz();
}

QCoro::Task<void> FaturaFisKalemDetayPageState::digerFiyatlar()
{
    const QVariantMap argumanlar { { L("stokId"), siparisDetay.tamsayi(L("STOCKREF")).value_or(-1) },
        { L("birimId"), siparisDetay.tamsayi(L("UOMREF")).value_or(-1) }, { L("cari"), cari.toJson() } };
    const std::weak_ptr<int> canli = m_canli;
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("StokLocalFiyatlar"), argumanlar);
    if (canli.expired() || sonuc.typeId() != QMetaType::QVariantMap)
        co_return;
    const M_ITEM_PRICE_LIST f = M_ITEM_PRICE_LIST::fromJson(sonuc.toMap());
    const qint64 doviz = f.tamsayi(L("CURRENCY")).value_or(0);
    // The chosen price is converted from its own currency before it is stored; a missing currency
    // counts as 0. TRRATE falls back to 1 when no rate is found.
    siparisDetay.setDeger(
        L("PRICE"), BllDovizCins::dovizHesapla(doviz, f.ondalik(L("PRICE")).value_or(0), false).tutar);
    siparisDetay.setDeger(L("TRRATE"), sayi(BllDovizCins::dovizBilgiGetirDovizCins(doviz).value(L("EfektifSatis")), 1));
    ciz();
}

// Has to run after each change of rezerveDurumu or rezerveTarihi to carry them into the line.
// RESERVEAMOUNT takes the quantity held at the moment of the call.
void FaturaFisKalemDetayPageState::rezerveDurumDegistir()
{
    if (rezerveDurumu) {
        siparisDetay.setDeger(L("RESERVEDATE"), rezerveTarihi);
        siparisDetay.setDeger(L("DORESERVE"), 1);
        siparisDetay.setDeger(L("RESERVEAMOUNT"), siparisDetay.deger(L("AMOUNT")));
    } else {
        siparisDetay.setDeger(L("RESERVEDATE"), QDateTime::currentDateTime());
        siparisDetay.setDeger(L("DORESERVE"), 0);
    }
}

std::optional<QVariantMap> FaturaFisKalemDetayPageState::onayla()
{
    // Comes before the price step, so a refusal here leaves the price untouched.
    if (!m_siparisDetay.iskontoOranKontrol(siparisDetay, iade, mType, trCode.value_or(-1)))
        return std::nullopt;
    const double p = girilenFiyat != 0 ? girilenFiyat : siparisDetay.ondalik(L("PRICE")).value_or(0);
    girilenFiyat = p;
    // Applies a price that was typed but not submitted, under the same cost rule. Repeating it for
    // a submitted price does no harm: 150 against a list price of 200 gives a discount of 25
    // again.
    fiyatDegisikligi(p);
    return siparisDetay.toJson();
}

QVariantMap FaturaFisKalemDetayPageState::promosyonEkle()
{
    // From here on kampanyaSatiri() is true for this line, and PARENTLNREF carries the line's own
    // STOCKREF.
    siparisDetay.setDeger(L("SITEID"), 1);
    siparisDetay.setDeger(L("PARENTLNREF"), siparisDetay.tamsayi(L("STOCKREF")).value_or(0));
    QVariantMap m = siparisDetay.toJson();
    // the request travels beside the line, not in a column: a stored free line is no request
    m.insert(L("PROMOSYON_EKLE"), true);
    return m;
}
