/*
 * Runs one query for movement lines and reduces the answer to a total per code. The constructor
 * sets the filter and init sends it as it stands.
 */
#include "HizmetGelirGiderPageState.h"

#include "KavMetin.h"
#include "RaporCercevesi.h"
#include "RaporOrtak.h"

HizmetGelirGiderPageState::HizmetGelirGiderPageState()
    : filtre { { L("aranan"), QString() }, { L("trCodeArray"), QVariantList { 4 } }, { L("lineType"), 4 } }
{
}

QList<QVariantMap> HizmetGelirGiderPageState::toplamlar(const QList<QVariantMap> &cevap)
{
    QList<QVariantMap> l;
    // Each group is copied into a new map, so that the rows carry the three shown columns and
    // nothing else from the answer.
    for (const QVariantMap &g : RaporOrtak::grupla(cevap, L("CODE"), { L("LINENET") }))
        l << QVariantMap { { L("CODE"), g.value(L("CODE")) }, { L("IS_DEFINITION"), g.value(L("IS_DEFINITION")) },
            { L("LINENET"), g.value(L("LINENET")) } };
    return l;
}

QCoro::Task<bool> HizmetGelirGiderPageState::init()
{
    const auto cevap = co_await raporCalistir(back.malzemeGelirGiderHareketleri(filtre), &hataNedeni);
    if (!cevap)
        co_return false;
    satirlar = toplamlar(*cevap);
    co_return true;
}
