/*
 * Describes the commission report to the shared report base: its address, its columns and the form
 * sent with a request. init() fills the salesman list and then runs the report. A later choice
 * only changes secilenSatisElemani, which form() reads, so the rows follow it with the next
 * request.
 */
#include "RaporPlasiyerHakedisPageState.h"

#include "DenetimRaporOrtak.h"
#include "KavMetin.h"
#include "Static.h"

namespace {

RaporTanimi tanimi()
{
    RaporTanimi t;
    t.baslik = L("Raporlar");
    t.yol = L("/Raporlar/PlasiyerHakedisRaporu");
    t.kural = RaporTanimi::Kural::Liste;
    t.arama = RaporTanimi::Arama::Yok;
    t.sutunlar = &RaporPlasiyerHakedisPageState::sutunlar;
    return t;
}

} // namespace

RaporPlasiyerHakedisPageState::RaporPlasiyerHakedisPageState()
    : RaporSayfasiBack(tanimi())
{
}

void RaporPlasiyerHakedisPageState::plasiyerListeGetir()
{
    satisElemanlari = seciniz(DenetimRaporOrtak::satisElemanlari());
}

QCoro::Task<bool> RaporPlasiyerHakedisPageState::raporListeMetod()
{
    co_return co_await raporGetir();
}

QCoro::Task<bool> RaporPlasiyerHakedisPageState::init()
{
    // Filled before the first wait, so the choices are there while the report is still loading.
    plasiyerListeGetir();
    co_return co_await raporListeMetod();
}

void RaporPlasiyerHakedisPageState::satisElemaniSecildi(const QString &deger)
{
    secilenSatisElemani = referans(deger);
}

KavHttp::Form RaporPlasiyerHakedisPageState::form() const
{
    // No choice and the "Seçiniz" entry send the same -1.
    return { { L("satisElemaniId"), QString::number(secilenSatisElemani.value_or(-1)) } };
}

KwCells RaporPlasiyerHakedisPageState::sutunlar()
{
    return sutunTablosu({ { "Yıl", "YIL" }, { "Ay", "AY" }, { "Satıcı", "SATICI" }, { "Cari", "DEFINITION_" },
        { "Durum", "STATUSU" }, { "İrsaliye No", "IRSALIYE_NO" }, { "Fatura No", "FATURA_NO" },
        { "Malzeme", "MALZEME" }, { "Miktar", "MIKTAR", EnmCellType::money },
        { "Birim Fiyat", "FIYAT", EnmCellType::money }, { "Birim", "BIRIM" }, { "Tutar", "TUTAR", EnmCellType::money },
        { "Oran", "ORAN", EnmCellType::money }, { "Prim Tutarı", "PRIM_TUTAR", EnmCellType::money } });
}

// The list comes in by value, so the caller's own list stays without the extra entry.
QVariantList RaporPlasiyerHakedisPageState::seciniz(QVariantList satisElemanlari)
{
    satisElemanlari.prepend(
        QVariantMap { { L("LOGICALREF"), qint64(-1) }, { L("DEFINITION_"), Static::getLangData(L("Seçiniz")) } });
    return satisElemanlari;
}

// "12" gives 12; an empty text or "abc" gives no value, which form() then sends as -1.
std::optional<qint64> RaporPlasiyerHakedisPageState::referans(const QString &deger)
{
    bool sayi = false;
    const qint64 n = deger.toLongLong(&sayi);
    if (!sayi)
        return std::nullopt;
    return n;
}
