/*
 * Runs the turnover query and folds its rows into one row per customer title. init() must come
 * first, because the constructor leaves trCodeArray empty; later runs reuse the same filter.
 */
#include "CariAlimSatimRaporPageState.h"

#include "KavMetin.h"
#include "KavTarih.h"
#include "RaporCercevesi.h"
#include "RaporOrtak.h"

// The range ends at acilis and starts 2592000 seconds, that is 30 days of 86400, earlier.
CariAlimSatimRaporPageState::CariAlimSatimRaporPageState(int tur, const QDateTime &acilis)
    : tur(tur)
    , filtre { { L("tarih1"), KavTarih::servisMetni(acilis.addSecs(-2592000)) },
        { L("tarih2"), KavTarih::servisMetni(acilis) }, { L("aranan"), QString() },
        { L("trCodeArray"), QVariantList() } }
{
}

QList<QVariantMap> CariAlimSatimRaporPageState::cariBazinda(const QList<QVariantMap> &cevap)
{
    QList<QVariantMap> l;
    for (const QVariantMap &g : RaporOrtak::grupla(cevap, L("CLCARD_DEFINITION_"), { L("TOTAL") })) {
        QVariantMap r;
        // Only these five columns reach the table; other fields of the group are dropped.
        for (const char *k : { "CLCARD_DEFINITION_", "CLCARD_CODE", "CLCARD_SPECODE", "CLCARD_CYPHCODE", "TOTAL" })
            r.insert(L(k), g.value(L(k)));
        l << r;
    }
    return l;
}

QCoro::Task<bool> CariAlimSatimRaporPageState::init()
{
    filtre.insert(L("trCodeArray"), satisMi() ? QVariantList { 7, 8, 9 } : QVariantList { 1, 4 });
    co_return co_await cariRaporuGetir();
}

QCoro::Task<bool> CariAlimSatimRaporPageState::cariRaporuGetir()
{
    const auto cevap = co_await raporCalistir(back.ciroRaporlari(filtre), &hataNedeni);
    // Returning here keeps the rows of the last good run.
    if (!cevap)
        co_return false;
    satirlar = cariBazinda(*cevap);
    co_return true;
}
