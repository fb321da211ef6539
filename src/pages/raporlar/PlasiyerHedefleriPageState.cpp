/*
 * Fetches the targets that match the search text and prepares their title and period for display.
 * Overlapping loads are numbered, and only the current one may replace hedefler.
 */
#include "PlasiyerHedefleriPageState.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "Ortak.h"

namespace {

QString tarih(const QVariant &v, QDate bugun)
{
    const auto t = KavTarih::oku(v.toString());
    // A missing or unreadable date shows as the start of bugun, so a row always has both ends of
    // its period.
    return Ortak::formatDatetime(t ? t->zaman : bugun.startOfDay());
}

} // namespace

PlasiyerHedefleriPageState::PlasiyerHedefleriPageState(EnmSayfaTip t, QList<qint64> h)
    : tip(t)
    , haricler(std::move(h))
{
}

QCoro::Task<bool> PlasiyerHedefleriPageState::veriGetir()
{
    const quint64 bu = m_sira.basla();
    QList<QVariantMap> l = co_await back.plasiyerHedefleri(aranan);
    if (!m_sira.guncel(bu))
        co_return false;
    // With haricler {12}, the row whose ID is 12 is removed before the page can see it.
    if (!haricler.isEmpty())
        l.removeIf([this](const QVariantMap &h) { return haricler.contains(KavDeger::tamsayi(h.value(L("ID")), -1)); });
    hedefler = std::move(l);
    co_return true;
}

QString PlasiyerHedefleriPageState::baslik(const QVariantMap &hedef)
{
    const QVariant v = hedef.value(L("ADI"));
    return v.isNull() ? QString() : v.toString();
}

QString PlasiyerHedefleriPageState::donem(const QVariantMap &hedef, QDate bugun)
{
    return tarih(hedef.value(L("BASLANGIC_TARIHI")), bugun) + L(" - ") + tarih(hedef.value(L("BITIS_TARIHI")), bugun);
}
