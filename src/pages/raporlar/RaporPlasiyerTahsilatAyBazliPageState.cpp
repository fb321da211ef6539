/*
 * Holds the year and salesman choice behind the monthly collections and turns them into the
 * request. The page calls plasiyerListeGetir first, then changes the choice through
 * satisElemaniSecildi, yilGeri and yilIleri; the base's raporGetir reads the result through
 * form().
 */
#include "RaporPlasiyerTahsilatAyBazliPageState.h"

#include "DenetimRaporOrtak.h"
#include "KavDeger.h"
#include "KavMetin.h"
#include "RaporPlasiyerHakedisPageState.h"

namespace {

RaporTanimi tanimi()
{
    RaporTanimi t;
    t.baslik = L("Raporlar");
    t.yol = L("/Raporlar/AylikSatisElemaniBazliTahsilatListesi");
    t.yukleme = true;
    // Under this rule a list in the payload is enough; the result code is not tested.
    t.kural = RaporTanimi::Kural::Liste;
    t.arama = RaporTanimi::Arama::Yok;
    t.sutunlar = &RaporPlasiyerTahsilatAyBazliPageState::sutunlar;
    return t;
}

constexpr int ilkYil = 1970;

} // namespace

RaporPlasiyerTahsilatAyBazliPageState::Argumanlar RaporPlasiyerTahsilatAyBazliPageState::Argumanlar::haritadan(
    const QVariantMap &a)
{
    Argumanlar r;
    const QVariant s = a.value(L("satisElemani"));
    // A missing key leaves the optional empty, which is what makes the page show its drop-down.
    if (s.isValid())
        r.satisElemani = KavDeger::tamsayi(s, -1);
    r.satisElemanlari = DenetimRaporOrtak::sayiListesi(a.value(L("satisElemanlari")));
    return r;
}

RaporPlasiyerTahsilatAyBazliPageState::RaporPlasiyerTahsilatAyBazliPageState()
    : RaporPlasiyerTahsilatAyBazliPageState(Argumanlar {})
{
}

// buYil is fixed here, so a page left open past New Year keeps its upper limit.
RaporPlasiyerTahsilatAyBazliPageState::RaporPlasiyerTahsilatAyBazliPageState(Argumanlar a, const QDate &bugun)
    : RaporSayfasiBack(tanimi())
    , argumanlar(std::move(a))
    , yil(bugun.year())
    , buYil(bugun.year())
{
}

void RaporPlasiyerTahsilatAyBazliPageState::plasiyerListeGetir()
{
    satisElemanlari = RaporPlasiyerHakedisPageState::seciniz(DenetimRaporOrtak::satisElemanlari());
    secilenSatisElemani = argumanlar.satisElemani;
    satisElemanIdList = argumanlar.satisElemanlari;
}

QCoro::Task<bool> RaporPlasiyerTahsilatAyBazliPageState::raporListeMetod()
{
    co_return co_await raporGetir();
}

void RaporPlasiyerTahsilatAyBazliPageState::satisElemaniSecildi(const QString &deger)
{
    // A salesman given by the arguments cannot be replaced by a later choice.
    if (secimVar())
        secilenSatisElemani = RaporPlasiyerHakedisPageState::referans(deger);
}

bool RaporPlasiyerTahsilatAyBazliPageState::yilGeri()
{
    if (yil <= ilkYil)
        return false;
    --yil;
    return true;
}

bool RaporPlasiyerTahsilatAyBazliPageState::yilIleri()
{
    // Opened in 2025 and standing at 2024, the first call moves to 2025 and returns true; the next
    // returns false and leaves 2025.
    if (yil >= buYil)
        return false;
    ++yil;
    return true;
}

// Replaces the base form, so no search text is sent; -1 goes out while no salesman is chosen.
KavHttp::Form RaporPlasiyerTahsilatAyBazliPageState::form() const
{
    return { { L("slsmanRef"), QString::number(secilenSatisElemani.value_or(-1)) },
        { L("satisElemanIdList"), DenetimRaporOrtak::sikiListe(satisElemanIdList) },
        { L("year"), QString::number(yil) } };
}

// The service names the month fields "1" to "12", so the keys are row fields and not column
// positions.
KwCells RaporPlasiyerTahsilatAyBazliPageState::sutunlar()
{
    const EnmCellType m = EnmCellType::money;
    return sutunTablosu({ { "Satış elemanı", "DEFINITION_" }, { "Ocak", "1", m }, { "Şubat", "2", m },
        { "Mart", "3", m }, { "Nisan", "4", m }, { "Mayıs", "5", m }, { "Haziran", "6", m }, { "Temmuz", "7", m },
        { "Ağustos", "8", m }, { "Eylül", "9", m }, { "Ekim", "10", m }, { "Kasım", "11", m }, { "Aralık", "12", m } });
}
