/*
 * Lets the cashier split a payment, pay through a bank account or change the payment plan. The two
 * payment dialogs end in kaydet with save kind 1, one with a list of payments and the other with
 * an account. The plan dialog changes odemePlani and, if the cashier agrees, re-prices the lines.
 * The earlier value of isModalOpen is kept and put back, since these dialogs can be opened while
 * another is already up.
 */
#include "PerakendePageState.h"
#include "PerakendePageStateYardimci.h"

#include "BekleyenSatirlar.h"
#include "KavDeger.h"
#include "SayfaKayitlari.h"

#include <QHash>
#include <algorithm>

namespace {

using PerakendeYardimci::L;
using PerakendeYardimci::dil;
using PerakendeYardimci::kMType;
using PerakendeYardimci::kTrCode;
using KavDeger::sayi;
using KavDeger::tamsayi;

} // namespace

// ---- split payment, card accounts and payment plans -----------------------------------

QCoro::Task<void> PerakendePageState::detayliOdemeModal()
{
    QPointer<PerakendePageState> ben(this);
    islemHazir = false;
    const bool onceki = isModalOpen;
    isModalOpen = true;
    // Touches the page's members, so it may be called only after ben has been tested.
    auto bitir = [this, onceki] {
        islemHazir = true;
        isModalOpen = onceki;
    };
    if (satisDetaylari.DETAYLAR.isEmpty()) {
        co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("uyari_bos_fis_kayit"), false);
        if (ben)
            bitir();
        co_return;
    }
    // The dialog writes the lines' third discount at once; a dismissed one takes nothing
    // with it, so the rates are put back as they were.
    QHash<qint64, double> oncekiIskontolar;
    for (const M_ORDER_LINE &s : std::as_const(satisDetaylari.DETAYLAR))
        oncekiIskontolar.insert(s.tamsayi(L("PK_ID")).value_or(-1), s.ondalik(L("DISCOUNT3")).value_or(0));
    // Read before the dialog, so the rates are put back on the sale they were taken from.
    const qint64 araSatisId = aktifAraSatisId();
    const std::optional<QList<OdemeListesi>> odemeler = co_await m_perakendeBack.detayliOdemeModal(
        baglam, bankaHesapListesi, satisDetaylari, *secilenCari, aktifAraSatis, iadeModu);
    if (!ben)
        co_return;
    if (!odemeler) {
        BaseRepository satirlar(L("M_ORDER_LINE"));
        // Limits the update to the waiting lines of this sale, so a remembered key matches nothing
        // outside it. A line that had 5 and was set to 10 in the dismissed dialog goes back to 5.
        // The values are bound in placeholder order: rate, key, then those of the condition.
        const BekleyenSatirlar::Kosul k = BekleyenSatirlar::belgeKosulu(
            BekleyenSatirlar::sabitKimlik(BekleyenTur::Perakende), std::nullopt, araSatisId);
        for (auto it = oncekiIskontolar.cbegin(); it != oncekiIskontolar.cend(); ++it)
            satirlar.execRawQuery(L("update M_ORDER_LINE set DISCOUNT3 = ? where PK_ID = ? and ") + k.sql,
                QVariantList { it.value(), it.key() } + k.degerler);
    }
    // Needed on both roads: the stored discounts may have changed, and kaydet compares the
    // payments with the total held in satisDetaylari. A stale total could refuse a correct
    // payment.
    co_await detayListele(false);
    if (!ben)
        co_return;
    if (odemeler) {
        co_await kaydet(std::nullopt, 1, *odemeler);
        if (!ben)
            co_return;
    }
    bitir();
}

QCoro::Task<void> PerakendePageState::bankaHesaplariModal()
{
    QPointer<PerakendePageState> ben(this);
    const bool onceki = isModalOpen;
    isModalOpen = true;
    QVariantList l;
    for (const M_BANK_ACC &h : std::as_const(bankaHesapListesi))
        l << h.toJson();
    const QVariantMap a { { L("hesaplar"), l } };
    const QVariant secilen = co_await SayfaKayitlari::modalAc(baglam, L("BankaHesapListesiPage"), a);
    if (!ben)
        co_return;
    if (secilen.typeId() == QMetaType::QVariantMap) {
        // No list is passed, so kaydet builds a single payment of kind 4 for the full total on
        // this account.
        co_await kaydet(M_BANK_ACC::fromJson(secilen.toMap()), 1, std::nullopt);
        if (!ben)
            co_return;
    }
    isModalOpen = onceki;
}

QCoro::Task<void> PerakendePageState::odemeplanModal()
{
    QPointer<PerakendePageState> ben(this);
    islemHazir = false;
    const bool onceki = isModalOpen;
    isModalOpen = true;
    QVariantList planlar = sabitler.odemePlanlari;
    // Sorts a copy, so the shared list in sabitler keeps its order. The comparison goes by
    // character code, not by the Turkish alphabet: "Z" comes before "a", and "Ç" after "Z". Plans
    // with equal names keep their order.
    std::stable_sort(planlar.begin(), planlar.end(), [](const QVariant &a, const QVariant &b) {
        return a.toMap().value(L("DEFINITION_")).toString() < b.toMap().value(L("DEFINITION_")).toString();
    });
    const QVariantMap a { { L("planlar"), planlar } };
    const QVariant secilen = co_await SayfaKayitlari::modalAc(baglam, L("OdemePlanListesiPage"), a);
    if (!ben)
        co_return;
    if (secilen.typeId() == QMetaType::QVariantMap)
        odemePlani = secilen.toMap();
    else
        odemePlani = QVariantMap { { L("LOGICALREF"), qint64(-1) }, { L("DEFINITION_"), L("ödeme Planı") } };
    const bool evet = co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("birim_fiyat_guncellenecektir"), true);
    if (!ben)
        co_return;
    if (evet) {
        co_await m_back.fiyatGuncelleMethod(baglam, kTrCode, satisDetaylari.DETAYLAR, *secilenCari,
            tamsayi(odemePlani.value(L("LOGICALREF")), -1), *onTanimliCari, kMType);
        if (!ben)
            co_return;
        co_await detayListele(false);
        if (!ben)
            co_return;
    } else {
        // After a "no" the new plan still stands; only the prices of the lines already entered
        // remain as they were.
        yenile();
    }
    islemHazir = true;
    isModalOpen = onceki;
}
