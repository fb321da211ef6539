#include "BirimFiyatHesapPageState.h"

#include "BllDovizCins.h"
#include "KavMetin.h"
#include "Ortak.h"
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

namespace {
// Whether the text reads as a number; what does not is marked instead of taken as 0.
bool okunur(QSet<QString> &hatali, const QString &alan, const QString &metin)
{
    const bool ok = Ortak::sayiGirdisi(metin).has_value();
    if (ok)
        hatali.remove(alan);
    else
        hatali.insert(alan);
    return ok;
}
} // namespace

void BirimFiyatHesapPageState::dovizFiyatiYazildi(const QString &metin)
{
    if (metin.isEmpty()) {
        hataliAlanlar.remove(L("dovizFiyati"));
        return;
    }
    if (okunur(hataliAlanlar, L("dovizFiyati"), metin))
        dovizFiyati = Ortak::inputFormatMoney(metin);
}

void BirimFiyatHesapPageState::dovizFiyatiOnaylandi(const QString &metin)
{
    if (metin.isEmpty() || !okunur(hataliAlanlar, L("dovizFiyati"), metin))
        return;
    dovizFiyati = Ortak::inputFormatMoney(metin);
    dovizCinsHesapla(dovizFiyati, secilenDovizTipi);
}

void BirimFiyatHesapPageState::dovizSecildi(qint64 dovizTipi)
{
    secilenDovizTipi = dovizTipi;
    dovizCinsHesapla(dovizFiyati, dovizTipi);
    if (yenile)
        yenile();
}

void BirimFiyatHesapPageState::birimFiyatYazildi(const QString &metin)
{
    if (okunur(hataliAlanlar, L("birimFiyat"), metin))
        sonuc.insert(L("birimFiyat"), Ortak::inputFormatMoney(metin));
}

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

QVariantMap BirimFiyatHesapPageState::onayla()
{
    if (sonuc.value(L("kdvDahil")).toLongLong() == 1 && mType > 1) {
        const double kdv = siparisDetay.ondalik(L("VAT")).value_or(0);
        sonuc.insert(L("birimFiyat"), sonuc.value(L("birimFiyat")).toDouble() / ((100 + kdv) / 100));
        sonuc.insert(L("kdvDahil"), 0);
    }
    return sonuc;
}
