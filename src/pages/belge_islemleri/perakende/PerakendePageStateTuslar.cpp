/*
 * Builds the screen's title and tile data and turns taps and keys into sale actions. A tile with
 * one unit row goes straight to siparisDetayEkle; one with more is marked SECILI until a unit is
 * picked or the choice is cancelled. A key must pass tusKabul and find islemHazir set, then runs
 * through kayitEylemi into komutIsle. While kayitEylemi is busy, taps that would add a line and
 * further keys are ignored.
 */
#include "PerakendePageState.h"
#include "PerakendePageStateYardimci.h"

#include "KavDeger.h"

#include <algorithm>

namespace {

using PerakendeYardimci::L;
using PerakendeYardimci::dil;
using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

} // namespace

// ---- title and tiles ------------------------------------------------------------------

QString PerakendePageState::baslik() const
{
    QString s = QString::number(aktifAraSatisId()) + L(" - ") + satisElemani.value(L("DEFINITION_")).toString();
    // before the quick-sale list is first built there is no date: no separator standing alone
    const QString tarih = m_localStorage.getLocalStorage(L("PerakendeTempTarihi"));
    s += tarih.isEmpty() ? L(" ") : L("   |  ") + tarih + L(" ");
    // The last receipt's amount is shown only once there is one above 0.
    if (sonFisTutari > 0)
        s += dil("| SFT :  ") + Ortak::formatMoney(sonFisTutari);
    return s;
}

QString PerakendePageState::altBaslik() const
{
    return onTanimliCari->metin(L("DEFINITION_"));
}

QString PerakendePageState::odemePlaniAdi() const
{
    // A plan without a number reads as -1, so the general label stands in for its name.
    if (tamsayi(odemePlani.value(L("LOGICALREF")), -1) < 1)
        return dil("Ödeme Planı");
    return odemePlani.value(L("DEFINITION_")).toString();
}

double PerakendePageState::kutuGenisligi(double alanGenisligi)
{
    // As many tiles of at least 130 as fit, widened to fill the row: 1000 gives 7 tiles of 142,
    // and cutting the fraction keeps them within the width. Below 130 one tile takes it all.
    const int n = std::max(1, int(alanGenisligi / 130));
    return double(int(alanGenisligi / n));
}

// Gives the price with VAT: 100 with INCVAT 0 and VAT 10 becomes 110. The fallbacks are a price
// that already includes VAT and a rate of 20.
double PerakendePageState::fiyatHesapla(const QVariantMap &satir)
{
    const double p = sayi(satir.value(L("PRICE")));
    if (sayi(satir.value(L("INCVAT")), 1) == 1)
        return p;
    const double v = sayi(satir.value(L("VAT")), 20);
    return p + p * v / 100;
}

// Picks the row a tile stands for: the first main unit, else the first row, else an empty map for
// a group without rows.
QVariantMap PerakendePageState::anaSatir(const QVariantMap &grup)
{
    const QVariantList d = grup.value(L("DETAYLAR")).toList();
    QVariantMap r;
    for (const QVariant &v : d)
        if (tamsayi(v.toMap().value(L("MAINUNIT"))) == 1) {
            r = v.toMap();
            break;
        }
    if (r.isEmpty() && !d.isEmpty())
        r = d.first().toMap();
    // With online stock the price object overrides the row. Its CURRENCY is stored as
    // PRICE_CURRTYP, the name siparisDetayEkle looks for first.
    if (PerakendeBack::onlineStok() && r.value(L("FIYAT_OBJ")).typeId() == QMetaType::QVariantMap) {
        const QVariantMap f = r.value(L("FIYAT_OBJ")).toMap();
        r.insert(L("PRICE"), f.value(L("PRICE")));
        r.insert(L("PRICE_CURRTYP"), f.value(L("CURRENCY")));
        r.insert(L("INCVAT"), f.value(L("INCVAT")));
    }
    return r;
}

bool PerakendePageState::aramaTemizlensin() const
{
    // A setting that was never made counts as yes.
    const QVariant v = aramaParametreleri.value(L("URUN_SECILINCE_ARAMA_TEMIZLENSIN"));
    return bos(v) || v.toBool();
}

QCoro::Task<void> PerakendePageState::urunKutusuSecildi(int sira)
{
    // no line joins a sale while it is being saved
    if (sira < 0 || sira >= urunListesi.size() || kayitEylemi.mesgul())
        co_return;
    QPointer<PerakendePageState> ben(this);
    const QVariantMap grup = urunListesi.at(sira);
    // With two or more units nothing is sold yet; the mark makes the tile wait for birimSecildi or
    // birimSecimIptal.
    if (grup.value(L("DETAYLAR")).toList().size() >= 2) {
        urunListesi[sira].insert(L("SECILI"), true);
        yenile();
        co_return;
    }
    isModalOpen = true;
    co_await siparisDetayEkle(anaSatir(grup), std::nullopt, std::nullopt, std::nullopt, aramaTemizlensin());
    if (ben)
        isModalOpen = false;
}

QCoro::Task<void> PerakendePageState::birimSecildi(int sira, int birim)
{
    if (sira < 0 || sira >= urunListesi.size())
        co_return;
    const QVariantList d = urunListesi.at(sira).value(L("DETAYLAR")).toList();
    // The unit is checked before the mark is taken off, so a wrong index or a running save leaves
    // the choice open.
    if (birim < 0 || birim >= d.size() || kayitEylemi.mesgul())
        co_return;
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    // Cleared before the wait, as the list may be replaced during it and sira would then mean
    // another product.
    urunListesi[sira].insert(L("SECILI"), false);
    co_await siparisDetayEkle(d.at(birim).toMap(), std::nullopt, std::nullopt, std::nullopt, aramaTemizlensin());
    if (ben)
        isModalOpen = false;
}

void PerakendePageState::birimSecimIptal(int sira)
{
    if (sira >= 0 && sira < urunListesi.size()) {
        urunListesi[sira].insert(L("SECILI"), false);
        yenile();
    }
}

// ---- keys -----------------------------------------------------------------------------

bool PerakendePageState::tusKabul(int tus) const
{
    // Qt numbers the function keys in sequence, so a range covers F1 to F11; F12 falls outside it.
    const bool fTusu = tus >= Qt::Key_F1 && tus <= Qt::Key_F11;
    return kayitYapilabilir && !isModalOpen && !kayitEylemi.mesgul() && (fTusu || tus == Qt::Key_Delete);
}

QCoro::Task<void> PerakendePageState::tusBasildi(int tus)
{
    if (!tusKabul(tus))
        co_return;
    QPointer<PerakendePageState> ben(this);
    // Raised before the command runs, so tusKabul refuses a second key during its waits. If
    // islemHazir is false, the key passes without effect.
    isModalOpen = true;
    if (islemHazir)
        co_await komutCalistir(tus);
    if (ben)
        isModalOpen = false;
}

QCoro::Task<void> PerakendePageState::komutCalistir(int tus)
{
    // The key is captured by value and copied again into komutIsle, so it stays valid through the
    // command's waits.
    co_await kayitEylemi.calistir([this, tus] { return komutIsle(tus); });
}

QCoro::Task<void> PerakendePageState::komutIsle(int tus)
{
    switch (tus) {
    case Qt::Key_F1:
        // No bank account is passed here; krediKarti passes one to the same kaydet.
        co_await kaydet(std::nullopt, 1, std::nullopt);
        break;
    case Qt::Key_F2:
        co_await krediKarti();
        break;
    case Qt::Key_F3:
        co_await cariSecModal();
        break;
    case Qt::Key_F4:
        co_await detayliOdemeModal();
        break;
    case Qt::Key_F5:
        co_await odemeplanModal();
        break;
    case Qt::Key_F6:
        co_await araSatis();
        break;
    case Qt::Key_F7:
        co_await gecmisFislerModal();
        break;
    case Qt::Key_F8:
        co_await kampanyaUygula();
        break;
    case Qt::Key_F9:
        co_await maliyet();
        break;
    case Qt::Key_F10:
        co_await detaylariSil();
        break;
    case Qt::Key_F11:
        co_await yazdirmaKisayol();
        break;
    case Qt::Key_Delete:
        // Deletes the newest line, which listelemeyiGoster puts first; an empty sale does nothing.
        if (!satisDetaylari.DETAYLAR.isEmpty())
            co_await detaySil(satisDetaylari.DETAYLAR.first().tamsayi(L("PK_ID")).value_or(-1));
        break;
    default:
        break;
    }
}

QCoro::Task<void> PerakendePageState::krediKarti()
{
    if (bankaHesapListesi.isEmpty()) {
        co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("uyari_banka_hesabi"), false);
        co_return;
    }
    // With a single account there is nothing to choose, so the sale is saved to it directly; only
    // two or more open the choice.
    if (bankaHesapListesi.size() == 1) {
        co_await kaydet(bankaHesapListesi.first(), 1, std::nullopt);
        co_return;
    }
    co_await bankaHesaplariModal();
}
