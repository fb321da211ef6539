/*
 * Handles who the retail sale is made out to and which invoice type follows from that. Choosing or
 * clearing a customer sets secilenCari, lets faturaTuruDegistir work out the type, writes the
 * customer's reference into the interim sale and lists the lines again. The remaining methods open
 * pages for the current customer or pass the sale to kaydet. The coroutines that wait on a dialog
 * hold a QPointer to the page and test it after the wait, since the page can be destroyed while
 * they are suspended.
 */
#include "PerakendePageState.h"
#include "PerakendePageStateYardimci.h"

#include "KavDeger.h"
#include "SayfaKayitlari.h"
#include "Static.h"

namespace {

using PerakendeYardimci::L;
using PerakendeYardimci::ayarAcik;
using PerakendeYardimci::dil;
using PerakendeYardimci::kMType;
using PerakendeYardimci::kTrCode;
using KavDeger::tamsayi;

} // namespace

// ---- customer and invoice type --------------------------------------------------------

QCoro::Task<void> PerakendePageState::cariSecModal()
{
    QPointer<PerakendePageState> ben(this);
    islemHazir = false;
    isModalOpen = true;
    const std::optional<M_CLCARD> secilen = co_await m_cariKart.cariSecModalPerakende();
    if (!ben)
        co_return;
    if (secilen) {
        // A refusal here leaves the previous customer, the invoice type and the interim sale as
        // they were.
        const bool devam = co_await m_tahsilatOdeme.cariVadeKontrol(secilen->toJson(), kMType, 1);
        if (!ben)
            co_return;
        if (devam) {
            secilenCari = std::make_shared<M_CLCARD>(*secilen);
            // Nothing inside faturaTuruDegistir suspends, so the invoice type is already set when
            // the next line runs, even without an await.
            faturaTuruDegistir(false);
            QVariantMap r = aktifAraSatis;
            r.insert(L("CARI_ID"), secilenCari->tamsayi(L("LOGICALREF")).value_or(-1));
            m_araSatis.insertOrUpdate(r);
            aktifAraSatis = r;
            // the lines are listed before the question, so a re-pricing never races an older listing
            co_await araSatisListesiAyarla(false, false);
            if (!ben)
                co_return;
            const bool guncelle
                = co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("birim_fiyat_guncellenecektir"), true);
            if (!ben)
                co_return;
            // Re-pricing works with the new customer and the current payment plan, or -1 when
            // there is none. The lines are then listed again to bring the new prices to the
            // screen. After a "no" the lines keep their prices and the page is only redrawn.
            if (guncelle) {
                co_await m_back.fiyatGuncelleMethod(baglam, kTrCode, satisDetaylari.DETAYLAR, *secilenCari,
                    tamsayi(odemePlani.value(L("LOGICALREF")), -1), *onTanimliCari, kMType);
                if (!ben)
                    co_return;
                co_await detayListele(false);
                if (!ben)
                    co_return;
            } else {
                yenile();
            }
        }
    }
    islemHazir = true;
}

QCoro::Task<void> PerakendePageState::cariTemizle()
{
    QPointer<PerakendePageState> ben(this);
    // From here both pointers share one card, so a change made through onTanimliCari also shows in
    // secilenCari.
    secilenCari = onTanimliCari;
    co_await faturaTuruDegistir(false);
    if (!ben)
        co_return;
    QVariantMap r = aktifAraSatis;
    r.insert(L("CARI_ID"), varsayilanCariRef());
    // Only an interim sale that already has a key is written; without this test, clearing the
    // customer could add a row for a sale not yet stored.
    if (tamsayi(r.value(L("PK_ID")), -1) > 0)
        m_araSatis.insertOrUpdate(r);
    aktifAraSatis = r;
    co_await araSatisListesiAyarla(false, false);
}

QCoro::Task<void> PerakendePageState::cariTemizleSor()
{
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    const bool evet = co_await m_dialogs.silmeSor(baglam, dil("uyari"), dil("cari_temizlenecektir"));
    if (!ben)
        co_return;
    isModalOpen = false;
    if (evet)
        co_await cariTemizle();
}

// With degistir the paper choice flips and the default customer's ACCEPTEINV becomes 0; without it
// the choice returns to false and the value to -1. With load, a sale on the default customer then
// ends as paper: degistir false and load true give false first, then true. The setting that bars
// paper overrides both arguments.
QCoro::Task<void> PerakendePageState::faturaTuruDegistir(bool degistir, bool load)
{
    const QVariantMap &sistem = Static::ayarlarJsonSistem();
    if (ayarAcik(sistem, "KAGIT_FATURAYA_IZIN_VERME")) {
        // Paper barred: the paper toggle is off, so each customer gets its e-document type.
        kagitFatura = false;
    } else {
        if (degistir) {
            kagitFatura = !kagitFatura;
            onTanimliCari->setDeger(L("ACCEPTEINV"), qint64(0));
        } else {
            onTanimliCari->setDeger(L("ACCEPTEINV"), qint64(-1));
            kagitFatura = false;
        }
        if (load && secilenCari->tamsayi(L("LOGICALREF")) == onTanimliCari->tamsayi(L("LOGICALREF")))
            kagitFatura = true;
    }
    if (m_kapandi)
        co_return;
    // Must come after the branches above, because it reads both kagitFatura and the card, which
    // may be the default one just changed.
    faturaTuru = FaturaFisIslemleriBack::getFaturaTuru(*secilenCari, 3, kagitFatura);
    yenile();
    co_return;
}

QCoro::Task<void> PerakendePageState::cariHesabaAktar()
{
    co_await kayitEylemi.calistir([this] { return cariHesabaAktarIsi(); });
}

QCoro::Task<void> PerakendePageState::cariHesabaAktarIsi()
{
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    const bool evet = co_await m_dialogs.showAlert(baglam, dil("uyari"), dil("cari_hesaba_aktar"), true);
    if (!ben)
        co_return;
    // Kind 2 makes boslukKontrol insist on a chosen customer and makes kayitIslemi write no
    // collections, so the amount stays on the customer's account.
    if (evet)
        co_await kaydet(std::nullopt, 2, std::nullopt);
    if (ben)
        isModalOpen = false;
}

QCoro::Task<void> PerakendePageState::tahsilatAl()
{
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    const QVariantMap a { { L("cari"), secilenCari->toJson() }, { L("cpType"), qint64(1) }, { L("tutar"), 0.0 },
        { L("fisNo"), QString() }, { L("aciklama"), QString() }, { L("islemTuru"), qint64(0) },
        { L("duzenleme"), qint64(0) }, { L("bordroKaydi"), false } };
    co_await SayfaKayitlari::modalAc(baglam, L("MusteriTahsilatOdemePage"), a);
    if (ben)
        isModalOpen = false;
}

QCoro::Task<void> PerakendePageState::musteriRaporlari()
{
    QPointer<PerakendePageState> ben(this);
    isModalOpen = true;
    const QVariantMap a { { L("cari"), secilenCari->toJson() } };
    co_await SayfaKayitlari::modalAc(baglam, L("MusteriAnaRaporlarPage"), a);
    if (ben)
        isModalOpen = false;
}
