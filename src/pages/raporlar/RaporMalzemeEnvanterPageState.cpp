/*
 * Describes the inventory report to the shared report base and keeps the warehouse choice. The
 * list starts with the "all" entry alone; depolariGetir() refills it from BllDepo and puts that
 * entry back in front. The chosen warehouse's number goes into the request beside the search text,
 * with -1 meaning all.
 */
#include "RaporMalzemeEnvanterPageState.h"

#include "BllDepo.h"
#include "KavDeger.h"
#include "KavMetin.h"
#include "Ortak.h"

namespace {

RaporTanimi tanimi()
{
    RaporTanimi t;
    t.baslik = L("Malzeme Envanter Raporu");
    t.yol = L("/Raporlar/MalzemeEnvanterRaporu");
    t.yukleme = true;
    t.sutunlar = &RaporMalzemeEnvanterPageState::sutunlar;
    // Two columns are headed "Tutar"; the total belongs to the purchase one, not to
    // ORTALAMA_TUTAR.
    t.toplamAnahtari = L("SATINALMA_TUTAR");
    t.toplamEtiketi = L("Toplam S.A.: ");
    t.toplamSonEki = L(" ");
    return t;
}

// Gives numbers one text form for comparing and sending. What cannot be read becomes "-1" and so
// reads like the "all" entry.
QString nrMetni(const QVariant &v)
{
    return QString::number(KavDeger::tamsayi(v, -1));
}

} // namespace

RaporMalzemeEnvanterPageState::RaporMalzemeEnvanterPageState()
    : RaporSayfasiBack(tanimi())
    , depolar { tumu() }
    , secilenDepo(tumu())
{
}

QVariantMap RaporMalzemeEnvanterPageState::tumu()
{
    return { { L("NR"), -1 }, { L("NAME"), L("Tümü") } };
}

KavHttp::Form RaporMalzemeEnvanterPageState::form() const
{
    return { { L("aranan"), aranan }, { L("depoNR"), nrMetni(secilenDepo.value(L("NR"))) } };
}

void RaporMalzemeEnvanterPageState::depoSec(const QString &nr)
{
    for (const QVariantMap &d : std::as_const(depolar)) {
        if (nrMetni(d.value(L("NR"))) == nr) {
            // A copy of the row, so the choice stays intact when depolariGetir() replaces the
            // list.
            secilenDepo = d;
            return;
        }
    }
}

void RaporMalzemeEnvanterPageState::depolariGetir()
{
    depolar = Ortak::makeModifiableResults(BllDepo().getAll());
    depolar.prepend(tumu());
}

KwCells RaporMalzemeEnvanterPageState::sutunlar()
{
    const EnmCellType m = EnmCellType::money;
    return sutunTablosu({ { "M. Kodu", "URUN_KODU" }, { "Malzeme Açıklaması", "URUN_ADI", EnmCellType::string, 400 },
        { "Depo", "DEPO_ADI" }, { "Özel Kodu", "URUN_OZEL_KODU" }, { "Özel Kodu 2", "URUN_OZEL_KODU2" },
        { "Özel Kodu 3", "URUN_OZEL_KODU3" }, { "Özel Kodu 4", "URUN_OZEL_KODU4" },
        { "Özel Kodu 5", "URUN_OZEL_KODU5" }, { "Grup Kodu", "URUN_GRUP_KODU" }, { "Miktar", "KALAN_STOK_MIKTARI", m },
        { "Maliyet", "ORTALAMA_MALIYET", m }, { "Tutar", "ORTALAMA_TUTAR", m },
        { "Son Satınalma Fiyatı", "SON_SATINALMA_FIYAT", m }, { "Tutar", "SATINALMA_TUTAR", m } });
}
