/*
 * Defines the order movements report: its path, its form, its columns and the grouping of its
 * rows. Once a run's rows are taken, grupla replaces the order lines with one row per item, and
 * the columns then format the summed quantities. The names in miktarlar decide what is summed.
 */
#include "RaporSiparisStokHareketleriPageState.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "RaporOrtak.h"
#include "Static.h"

#include <cmath>

namespace {

// grupla uses these keys twice: to name the fields to sum and to store the sums as numbers.
const char *const miktarlar[] = { "BEKLEYEN_MIKTAR", "AMOUNT", "SHIPPEDAMOUNT" };

RaporTanimi tanimi()
{
    RaporTanimi t;
    t.baslik = L("Sipariş Hareketleri");
    t.yol = L("/Raporlar/SiparisHareketRaporu");
    t.yukleme = false;
    t.kural = RaporTanimi::Kural::SonucBir;
    t.arama = RaporTanimi::Arama::EnterVeIkon;
    t.sutunlar = &RaporSiparisStokHareketleriPageState::sutunlar;
    return t;
}

} // namespace

RaporSiparisStokHareketleriPageState::RaporSiparisStokHareketleriPageState(qint64 ref)
    : RaporSayfasiBack(tanimi())
    , salesmanRef(ref)
{
}

KavHttp::Form RaporSiparisStokHareketleriPageState::form() const
{
    return { { L("aranan"), aranan }, { L("salesmanRef"), QString::number(salesmanRef) } };
}

QList<QVariantMap> RaporSiparisStokHareketleriPageState::grupla(const QList<QVariantMap> &satirlar)
{
    QStringList toplanacaklar;
    for (const char *m : miktarlar)
        toplanacaklar << L(m);
    QList<QVariantMap> gruplar = RaporOrtak::grupla(satirlar, L("IS_CODE"), toplanacaklar);
    QList<QVariantMap> l;
    l.reserve(gruplar.size());
    // Each group is rebuilt with just these eight keys, so other fields of the order lines do not
    // reach the grid.
    for (const QVariantMap &g : std::as_const(gruplar)) {
        QVariantMap r;
        for (const char *k : { "IS_CODE", "IS_DEFINITION", "BIRIM_ADI", "TRCODE", "SOURCEINDEX" })
            r.insert(L(k), g.value(L(k)));
        for (const char *m : miktarlar)
            r.insert(L(m), g.value(L(m)).toDouble());
        l << r;
    }
    return l;
}

QString RaporSiparisStokHareketleriPageState::miktarMetni(double d)
{
    return Ortak::formatMiktar(d);
}

KwCells RaporSiparisStokHareketleriPageState::sutunlar()
{
    KwCells l = RaporSayfasiBack::sutunTablosu(
        { { "Kodu", "IS_CODE" }, { "Açıklaması", "IS_DEFINITION", EnmCellType::string, 250 }, { "Birim", "BIRIM_ADI" },
            { "Bekleyen M.", "BEKLEYEN_MIKTAR", EnmCellType::numeric }, { "Miktar", "AMOUNT", EnmCellType::numeric },
            { "Sevkedilmiş M.", "SHIPPEDAMOUNT", EnmCellType::numeric }, { "Fiş Türü", "TRCODE" },
            { "Depo", "SOURCEINDEX" } });
    // Formats the display only; the row keeps its number. A value that does not read as a number
    // is shown as 0.
    for (const KwCellPtr &c : l)
        if (c->cellType == EnmCellType::numeric)
            c->gosterim = [](const QVariant &v) { return miktarMetni(KavDeger::sayi(v, 0)); };
    return l;
}

QString RaporSiparisStokHareketleriPageState::fisTuru(const QVariant &trCode)
{
    // An unreadable code falls back to 0 and so reads as "Satış", like every code other than 2.
    return Static::getLangData(KavDeger::tamsayi(trCode, 0) == 2 ? L("Alış") : L("Satış"));
}
