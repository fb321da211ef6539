/*
 * Reads the lines of one stock slip, works out its discount and total figures, and sends its
 * approval after a question to the user. The slip row given at construction stays unchanged and
 * feeds the totals, while satirlar is filled separately by fisDetaylariGetir. Both coroutines hold
 * a QPointer to this object and test it after each await before touching a member, because the
 * object may be deleted while they wait.
 */
#include "KontrolluOnayStokFisPageState.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KwKaydedilmemis.h"
#include "Ortak.h"
#include "Static.h"
#include "belge_detay_online/BelgeDetayOnlineBack.h"

using namespace KavDeger;

namespace {

double miktar(const QVariant &v)
{
    return Ortak::inputFormatMoney(v);
}

} // namespace

KontrolluOnayStokFisPageState::KontrolluOnayStokFisPageState(QVariantMap fis_, qint64 tur_, QObject *parent)
    : QObject(parent)
    , fis(std::move(fis_))
    , tur(tur_)
{
}

QCoro::Task<void> KontrolluOnayStokFisPageState::fisDetaylariGetir()
{
    QPointer<KontrolluOnayStokFisPageState> ben(this);
    QList<QVariantMap> l;
    bool okunamadi = false;
    try {
        BelgeDetayOnlineBack back;
        l = co_await back.erpStokFisHareketGetir(tamsayi(fis.value(L("LOGICALREF")), -1), false, false);
    } catch (const std::exception &e) {
        qWarning() << "Fiş satırları okunamadı:" << e.what();
        okunamadi = true;
    }
    if (!ben)
        co_return;
    // A failed read keeps the lines already held and changes only hata; degisti goes out either
    // way.
    hata = okunamadi;
    if (!okunamadi)
        satirlar = l;
    Q_EMIT degisti();
}

double KontrolluOnayStokFisPageState::indirimYuzdesi(const QVariantMap &satir)
{
    const double brut = miktar(satir.value(L("AMOUNT"))) * miktar(satir.value(L("PRICE")));
    if (brut == 0)
        return 0;
    // With AMOUNT 10, PRICE 5 and LINENET 40 the gross is 50, and (50 − 40) × 100 ÷ 50 gives 20.
    return (brut - miktar(satir.value(L("LINENET")))) * 100 / brut;
}

QList<QPair<QString, double>> KontrolluOnayStokFisPageState::toplamlar() const
{
    const double net = miktar(fis.value(L("NETTOTAL")));
    const double kdv = miktar(fis.value(L("TOTALVAT")));
    // NETTOTAL counts as VAT included: 120 with a TOTALVAT of 20 gives ara_toplam 100 and
    // genel_toplam 120.
    return { { L("toplam"), miktar(fis.value(L("GROSSTOTAL"))) },
        { L("indirim_toplam"), miktar(fis.value(L("TOTALDISCOUNTS"))) }, { L("ara_toplam"), net - kdv },
        { L("kdv_toplam"), kdv }, { L("genel_toplam"), net } };
}

QCoro::Task<void> KontrolluOnayStokFisPageState::kaydet()
{
    if (m_kaydediliyor)
        co_return;
    // Set before the first await, so a second start is turned away even while the question is
    // open. A refusal and an answer from the service must both clear it, or the slip could not be
    // tried again.
    m_kaydediliyor = true;
    QPointer<KontrolluOnayStokFisPageState> ben(this);
    const bool evet = co_await m_dialogs.showAlert(
        baglam, Static::getLangData(L("uyari")), Static::getLangData(L("islem_tamamlanacaktir")), true);
    if (!ben)
        co_return;
    if (!evet) {
        m_kaydediliyor = false;
        co_return;
    }
    const IslemSonucu cevap = co_await m_sevk.setLogoStokFisOnay(
        tur, tamsayi(fis.value(L("LOGICALREF")), -1), fis.value(L("SPECODE")).toString());
    if (!ben)
        co_return;
    m_kaydediliyor = false;
    if (cevap.basarili()) {
        KwDialogs::snackBar(Static::getLangData(L("bilgi")), Static::getLangData(L("islem_basariyla_tamamlandi")),
            SevkIslemleriBack::kapanisMesajiMs);
        Q_EMIT kapat();
    } else {
        KwDialogs::snackBar(Static::getLangData(L("uyari")),
            kwIslemHatasi(Static::getLangData(L("islem_hata")), cevap), 4000);
    }
}
