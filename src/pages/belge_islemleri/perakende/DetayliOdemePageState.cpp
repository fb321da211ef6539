#include "DetayliOdemePageState.h"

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

// A typed amount or rate: an empty field counts 0; none for a text that is no number.
std::optional<double> girilenSayi(const QString &metin)
{
    if (metin.trimmed().isEmpty())
        return 0.0;
    return Ortak::sayiGirdisi(metin);
}

void sayiDegil()
{
    KwDialogs::snackBar(dil("uyari"), dil("gecerli_sayi_giriniz"), 1200);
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
    verilenMetni = tutarMetni(kalanTutarHesapla());
}

QString DetayliOdemePageState::tutarMetni(double tutar)
{
    // as the other amounts of the screen read, and as a typed amount is read back
    return Ortak::formatMoney(para(tutar));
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
    const qint64 kendi = KavDeger::tamsayi(m_localStorage.storagePersonelGetirMapped().value(L("CS_REF")), -1);
    bool var = false;
    for (const QVariant &v : l) {
        kasalar << v.toMap();
        if (KavDeger::tamsayi(v.toMap().value(L("LOGICALREF")), -2) == kendi)
            var = true;
    }
    if (!var)
        kasalar << QVariantMap { { L("LOGICALREF"), kendi }, { L("NAME"), dil("Varsayılan") } };
}

QCoro::Task<void> DetayliOdemePageState::acilis()
{
    std::weak_ptr<int> canli = m_canli;
    if (const std::optional<M_CLCARD> c = m_cariKart.onTanimliCariGetir())
        onTanimliCari = *c;
    // A return keeps the rates it took over; a sale starts without a whole-sale discount.
    if (!iade)
        co_await indirimKaydet(0);
    if (canli.expired())
        co_return;
    ciz();
}

double DetayliOdemePageState::kalanTutarHesapla() const
{
    double verilen = 0;
    for (const OdemeListesi &o : odemeler)
        verilen += o.VERILEN_TUTAR;
    return para(para(toplamlar.GENEL_TOPLAM) - verilen);
}

bool DetayliOdemePageState::cariSecili() const
{
    return cari.tamsayi(L("LOGICALREF")).value_or(-1) != onTanimliCari.tamsayi(L("LOGICALREF")).value_or(-1);
}

void DetayliOdemePageState::kapan()
{
    if (m_kapandi)
        return;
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
    // A text that is no number is refused and left in the field to be mended.
    const std::optional<double> girilen = girilenSayi(verilenMetni);
    if (!girilen) {
        sayiDegil();
        return;
    }
    const double m = *girilen;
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
    verilenMetni = tutarMetni(kalanTutarHesapla());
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
    if (canli.expired() || secilen.typeId() != QMetaType::QVariantMap)
        co_return;
    tutarEkle(4, std::nullopt, M_BANK_ACC::fromJson(secilen.toMap()));
}

void DetayliOdemePageState::cariHesabaAktar()
{
    kapan();
}

QCoro::Task<void> DetayliOdemePageState::indirimAyarla(int mod)
{
    std::weak_ptr<int> canli = m_canli;
    // refused before the lines lose the discount they have
    const std::optional<double> girilen = girilenSayi(indirimMetni);
    if (!girilen) {
        sayiDegil();
        co_return;
    }
    co_await indirimKaydet(0);
    if (canli.expired())
        co_return;
    double v = *girilen;
    if (mod == 1) {
        // The amount is taken off the whole sale, so it is a share of the whole total.
        const double toplam = toplamlar.GENEL_TOPLAM;
        if (toplam <= 0)
            co_return;
        v = 100.0 * v / toplam;
    }
    if (!std::isfinite(v) || v > 100 || v < 0) {
        co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("max_iskonto_oranini_gectiniz"), false);
        co_return;
    }
    co_await indirimKaydet(v);
}

QCoro::Task<void> DetayliOdemePageState::indirimKaydet(double oran)
{
    std::weak_ptr<int> canli = m_canli;
    const qint64 araSatisId = KavDeger::tamsayi(araSatis.value(L("PK_ID")), -1);
    m_siparisDetay.execRawQuery(
        L("update M_ORDER_LINE set DISCOUNT3 = ? where CLIENTREF = ? and ORDFICHEREF = ? and ARA_SATIS_ID=?"),
        { oran, onTanimliCari.tamsayi(L("LOGICALREF")).value_or(-1), qint64(-1), araSatisId });
    LINE_DETAILS l = co_await m_back.detayListele(onTanimliCari, 7, araSatisId);
    if (canli.expired())
        co_return;
    toplamlar = l;
    verilenMetni = tutarMetni(kalanTutarHesapla());
    ciz();
}
