/*
 * Keeps the unit price and VAT flag of a line in the map sonuc while they are worked out, leaving
 * the line itself untouched. Currency input is converted into sonuc by dovizCinsHesapla(), and
 * onayla() gives the map its final form.
 */
#include "BirimFiyatHesapPageState.h"

#include "BllDovizCins.h"
#include "KavMetin.h"
#include "Static.h"

BirimFiyatHesapPageState::BirimFiyatHesapPageState(M_ORDER_LINE satir, qint64 tur)
    : siparisDetay(std::move(satir))
    , mType(tur)
{
    dovizFiyati = siparisDetay.ondalik(L("PRICE")).value_or(0);
    for (const QVariant &v : std::as_const(Static::dovizListesi()))
        if (v.toMap().value(L("Aktif")).toLongLong() == 1)
            aktifDovizler << v;
    sonuc = { { L("birimFiyat"), siparisDetay.ondalik(L("PRICE")).value_or(0) },
        { L("kdvDahil"), siparisDetay.tamsayi(L("VATINC")).value_or(0) } };
}

void BirimFiyatHesapPageState::dovizFiyatiYazildi(double fiyat)
{
    dovizFiyati = fiyat;
}

void BirimFiyatHesapPageState::dovizFiyatiOnaylandi(double fiyat)
{
    dovizFiyati = fiyat;
    dovizCinsHesapla(dovizFiyati, secilenDovizTipi);
}

void BirimFiyatHesapPageState::dovizSecildi(qint64 dovizTipi)
{
    secilenDovizTipi = dovizTipi;
    dovizCinsHesapla(dovizFiyati, dovizTipi);
    if (yenile)
        yenile();
}

void BirimFiyatHesapPageState::birimFiyatYazildi(double fiyat)
{
    sonuc.insert(L("birimFiyat"), fiyat);
}

// A price in the firm's own currency needs no conversion, so the unit price stays as it is.
void BirimFiyatHesapPageState::dovizCinsHesapla(double fiyat, qint64 dovizTipi)
{
    if (dovizTipi == firmaYerelDovizTuru())
        return;
    sonuc.insert(L("birimFiyat"), BllDovizCins::dovizHesapla(dovizTipi, fiyat, false).tutar);
    if (yenile)
        yenile();
}

void BirimFiyatHesapPageState::kdvDahilHaricToggle()
{
    sonuc.insert(L("kdvDahil"), sonuc.value(L("kdvDahil")).toLongLong() == 1 ? 0 : 1);
    if (yenile)
        yenile();
}

// For an mType above 1 the price goes back without VAT: 118 with a VAT of 18 becomes 118 / 1.18 =
// 100 and kdvDahil becomes 0. Clearing the flag also keeps a second call from dividing again.
QVariantMap BirimFiyatHesapPageState::onayla()
{
    if (sonuc.value(L("kdvDahil")).toLongLong() == 1 && mType > 1) {
        const double kdv = siparisDetay.ondalik(L("VAT")).value_or(0);
        sonuc.insert(L("birimFiyat"), sonuc.value(L("birimFiyat")).toDouble() / ((100 + kdv) / 100));
        sonuc.insert(L("kdvDahil"), 0);
    }
    return sonuc;
}
