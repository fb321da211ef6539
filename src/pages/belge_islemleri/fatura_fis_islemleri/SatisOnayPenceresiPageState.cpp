/*
 * Holds what the sale confirmation window edits and the rules between those values. fiyatGetir()
 * loads the price, its currency and the list price that fiyatYazildi() later compares with; the
 * other methods take user input, and sonuc() packs the outcome. Both coroutines keep a weak
 * reference to m_canli and stop after their wait if the object is gone.
 */
#include "SatisOnayPenceresiPageState.h"

#include "KavMetin.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <QPointer>

namespace {

// Accepts the setting as a bool, a number or a string. Of strings, just "true" and "1" in this
// exact spelling count as on; a missing setting is off.
bool ayarAcik(const char *ad)
{
    const QVariant v = Static::ayarlarJsonSistem().value(L(ad));
    if (v.typeId() == QMetaType::QString)
        return v.toString() == L("true") || v.toString() == L("1");
    return v.toBool();
}

} // namespace

SatisOnayPenceresiPageState::SatisOnayPenceresiPageState(QVariantMap u, std::optional<M_CLCARD> c, qint64 tur)
    : urun(std::move(u))
    , cari(std::move(c))
    , mType(tur)
{
    belgeYetki = Yetki().belgeYetkiAyarlari(int(mType));
    kdv = urun.value(L("VAT")).toDouble();
    doviz = Static::yerelParaBirimiDovizObje();
}

QCoro::Task<void> SatisOnayPenceresiPageState::fiyatGetir()
{
    // Taken before the wait, because no member, m_canli included, may be touched afterwards until
    // this has been tested.
    const std::weak_ptr<int> canli = m_canli;
    std::optional<qint64> plan;
    if (cari)
        plan = cari->tamsayi(L("PAYMENTREF"));
    const M_CLCARD c = cari.value_or(M_CLCARD());
    // the repository lives in this frame: the window may be closed before the answer
    BllStokFiyat stokFiyat;
    M_ITEM_PRICE_LIST f = co_await stokFiyat.stokFiyatGetir(c, urun.value(L("LOGICALREF")).toLongLong(), 2,
        urun.value(L("UNITLINEREF")).toLongLong(), 1.0, std::nullopt, plan);
    if (canli.expired())
        co_return;
    // When no price record was found, a document of mType 1 starts with VAT included.
    if (f.bos(L("LOGICALREF")) && mType == 1)
        f.setDeger(L("INCVAT"), 1);
    fiyatObje = f;
    listeFiyati = f.ondalik(L("PRICE")).value_or(0);
    // The fallback stands for no currency, so without a match doviz keeps the local currency set
    // in the constructor.
    const qint64 para = f.tamsayi(L("CURRENCY")).value_or(-99999);
    for (const QVariant &v : std::as_const(Static::dovizListesi())) {
        if (v.toMap().value(L("DovizTipi")).toLongLong() == para) {
            doviz = v.toMap();
            break;
        }
    }
    kdvMetni = f.tamsayi(L("INCVAT")).value_or(1) != 0 ? L("dahil") : L("hariç");
    ciz();
}

bool SatisOnayPenceresiPageState::fiyatIskontoOlur()
{
    return ayarAcik("FIYAT_INDIRIMI_YUZDE_OLARAK_YANSIT");
}

// With the setting on, a price below the list price is kept as a discount: list 200, typed 150
// gives (200 - 150) * 100 / 200 = 25 for discount 1, and PRICE stays 200. A price at or above the
// list is taken as typed and clears discount 1. Without a positive list price there is nothing to
// divide by, so the typed price is used.
void SatisOnayPenceresiPageState::fiyatYazildi(double v)
{
    if (fiyatIskontoOlur() && v < listeFiyati && listeFiyati > 0) {
        iskonto1 = Ortak::inputFormatMoney((listeFiyati - v) * 100 / listeFiyati);
        fiyatObje.setDeger(L("PRICE"), listeFiyati);
        return;
    }
    fiyatObje.setDeger(L("PRICE"), v);
    if (fiyatIskontoOlur())
        iskonto1 = 0;
}

void SatisOnayPenceresiPageState::iskontoYazildi(int n, double v)
{
    if (n == 1)
        iskonto1 = v;
    else if (n == 2)
        iskonto2 = v;
    else if (n == 3)
        iskonto3 = v;
}

void SatisOnayPenceresiPageState::kdvYazildi(double v)
{
    kdv = v;
}

void SatisOnayPenceresiPageState::kdvDahilDegistir(bool dahil)
{
    fiyatObje.setDeger(L("INCVAT"), dahil ? 1 : 0);
    kdvMetni = dahil ? L("dahil") : L("hariç");
    ciz();
}

QCoro::Task<void> SatisOnayPenceresiPageState::digerFiyatlar()
{
    if (!belgeYetki.value(L("BIRIM_FIYAT_DEGISTIR")).toBool())
        co_return;
    const QVariantMap argumanlar { { L("stokId"), urun.value(L("LOGICALREF"), -1) },
        { L("birimId"), urun.value(L("UNITLINEREF"), -1) }, { L("cari"), cari ? cari->toJson() : QVariantMap() } };
    const std::weak_ptr<int> canli = m_canli;
    const QVariant r = co_await SayfaKayitlari::modalAc(baglam, L("StokLocalFiyatlar"), argumanlar);
    // A modal closed without a choice gives no map, and the current price stays.
    if (canli.expired() || r.typeId() != QMetaType::QVariantMap)
        co_return;
    fiyatObje = M_ITEM_PRICE_LIST::fromJson(r.toMap());
    ciz();
}

bool SatisOnayPenceresiPageState::kdvAlaniVar() const
{
    const QVariant v = Yetki()
                           .kayitliBelge()
                           .value(L("YETKI_ROOT"))
                           .toMap()
                           .value(L("BELGE_YETKI"))
                           .toMap()
                           .value(L("KDV_ORANI_DEGISTIRME"));
    // A missing permission also reads as 0, so the VAT field is shown unless a nonzero value is
    // stored.
    return v.toLongLong() == 0;
}

bool SatisOnayPenceresiPageState::kdvAnahtariVar() const
{
    return kdvAlaniVar() && mType == 1 && belgeYetki.value(L("BIRIM_FIYAT_DEGISTIR")).toBool();
}

QVariantMap SatisOnayPenceresiPageState::sonuc() const
{
    return { { L("ekle"), true }, { L("miktar"), miktar }, { L("fiyatObje"), fiyatObje.toJson() },
        { L("iskonto1"), iskonto1 }, { L("iskonto2"), iskonto2 }, { L("iskonto3"), iskonto3 }, { L("kdv"), kdv },
        { L("aciklama"), aciklama } };
}
