/*
 * Loads an item's definitions and keeps the records chosen from them. ac() may first read the
 * received lots, then tanimlariYukle() fills tanimlar, leaving out received serial numbers. A
 * choice is a record in secilenler, tied to its definition by an SLREF equal to the definition's
 * LOGICALREF, so it survives a search that replaces the rows. The selection methods meet in sec()
 * and kaldir(), and onayla() hands over the result.
 */
#include "SeriLotTanimlamalariPageState.h"

#include "KavMetin.h"
#include "Ortak.h"
#include "Static.h"

#include <QSet>

namespace {
qint64 ref(const QVariantMap &tanim)
{
    return tanim.value(L("LOGICALREF")).toLongLong();
}
} // namespace

SeriLotTanimlamalariPageState::SeriLotTanimlamalariPageState(
    int mod, QVariantMap urun, QString aranan_, bool girenleriOku)
    : aranan(std::move(aranan_))
    , m_mod(mod)
    , m_urun(std::move(urun))
    , m_girenleriOku(girenleriOku)
{
}

bool SeriLotTanimlamalariPageState::lotTakipli() const
{
    return m_urun.value(L("TRACKTYPE")).toLongLong() == 1;
}

bool SeriLotTanimlamalariPageState::seriTakipli() const
{
    return m_urun.value(L("TRACKTYPE")).toLongLong() == 2;
}

QCoro::Task<void> SeriLotTanimlamalariPageState::ac(QWidget *context)
{
    const std::weak_ptr<int> canli = m_canli;
    if (m_girenleriOku) {
        SeriLotBack back = m_back;
        const auto l = co_await back.seriLotListesiUrunBazli(m_urun, std::nullopt, false);
        if (canli.expired())
            co_return;
        // On a failure girenlerOkundu stays false, and the definitions are then shown unfiltered.
        if (l) {
            girenler = *l;
            girenlerOkundu = true;
        }
    }
    co_await tanimlariYukle(context);
}

QCoro::Task<void> SeriLotTanimlamalariPageState::tanimlariYukle(QWidget *context)
{
    const std::weak_ptr<int> canli = m_canli;
    SeriLotBack back = m_back;
    m_dialogs.showLoading(context);
    const auto l = co_await back.tanimlar(aranan, m_urun.value(L("LOGICALREF")).toLongLong());
    // the loading dialog went with the closed page
    if (canli.expired())
        co_return;
    // Closed before the result is tested, so that a failed request does not leave the dialog up.
    m_dialogs.closeLoading(context);
    if (!l)
        co_return;
    QVariantList satirlar = *l;
    if (seriTakipli() && girenlerOkundu) {
        // A serial number already received cannot come in a second time.
        QSet<qint64> alinan;
        for (const M_SERILOT_BELGE &g : std::as_const(girenler))
            alinan.insert(g.tamsayi(L("SLREF")).value_or(0));
        // With 7 received, definitions 5, 7 and 9 leave 5 and 9.
        QVariantList kalan;
        for (const QVariant &v : std::as_const(satirlar)) {
            if (!alinan.contains(ref(v.toMap())))
                kalan << v;
        }
        satirlar = kalan;
    }
    tanimlar = satirlar;
}

bool SeriLotTanimlamalariPageState::secili(const QVariantMap &tanim) const
{
    for (const M_SERILOT_BELGE &k : secilenler) {
        if (k.tamsayi(L("SLREF")).value_or(0) == ref(tanim))
            return true;
    }
    return false;
}

double SeriLotTanimlamalariPageState::secilenMiktar(const QVariantMap &tanim) const
{
    for (const M_SERILOT_BELGE &k : secilenler) {
        if (k.tamsayi(L("SLREF")).value_or(0) == ref(tanim))
            return k.ondalik(L("KULLANILACAK_MIKTAR")).value_or(0);
    }
    return 0;
}

// Adds without looking for a twin, so callers test secili() first; a second record for one
// definition would go into the result twice.
void SeriLotTanimlamalariPageState::sec(const QVariantMap &tanim)
{
    M_SERILOT_BELGE k;
    k.setDeger(L("SLREF"), ref(tanim));
    const QVariant kod = tanim.value(L("CODE"));
    k.setDeger(L("SERI_LOT_CODE"), kod.isNull() ? QString() : kod.toString());
    // An empty type stays empty instead of turning into 0.
    k.setDeger(
        L("SLTYPE"), tanim.value(L("SLTYPE")).isNull() ? QVariant() : QVariant(tanim.value(L("SLTYPE")).toLongLong()));
    double miktar = 1;
    if (lotTakipli()) {
        const QVariant m = tanim.value(L("KULLANILACAK_MIKTAR"));
        miktar = m.isNull() || !m.isValid() ? 1 : m.toDouble();
    }
    // Items without lot tracking get 1 whatever the row holds; a lot row at 0, as ciz() leaves an
    // unchosen one, is raised to 1 too.
    if (miktar <= 0)
        miktar = 1;
    k.setDeger(L("KULLANILACAK_MIKTAR"), miktar);
    k.setDeger(L("AMOUNT"), 0.0);
    k.setDeger(L("LOGICALREF"), qint64(0));
    k.setDeger(L("STTRANSREF"), qint64(0));
    secilenler << k;
}

void SeriLotTanimlamalariPageState::kaldir(qint64 r)
{
    secilenler.removeIf([r](const M_SERILOT_BELGE &k) { return k.tamsayi(L("SLREF")).value_or(0) == r; });
}

void SeriLotTanimlamalariPageState::tumunuSecUygula(bool deger)
{
    // Works on the loaded rows alone: choices made under another search text stay, and a row
    // already chosen keeps its quantity.
    for (const QVariant &v : std::as_const(tanimlar)) {
        const QVariantMap t = v.toMap();
        if (deger && !secili(t))
            sec(t);
        else if (!deger)
            kaldir(ref(t));
    }
    tumunuSec = deger;
}

void SeriLotTanimlamalariPageState::miktarGirildi(int satir, double miktar)
{
    if (satir < 0 || satir >= tanimlar.size() || miktar < 0)
        return;
    QVariantMap t = tanimlar.at(satir).toMap();
    // Goes in before sec(), which reads the quantity from this map: 5 typed for an unchosen lot
    // makes a record with 5.
    t.insert(L("KULLANILACAK_MIKTAR"), miktar);
    tanimlar[satir] = t;
    if (miktar <= 0)
        kaldir(ref(t));
    else if (!secili(t))
        sec(t);
}

std::optional<QVariantMap> SeriLotTanimlamalariPageState::satirTiklandi(int satir)
{
    if (satir < 0 || satir >= tanimlar.size())
        return std::nullopt;
    const QVariantMap t = tanimlar.at(satir).toMap();
    if (m_mod == 2)
        return t;
    // In mode 1 a click changes nothing.
    if (m_mod != 3)
        return std::nullopt;
    if (!secili(t)) {
        sec(t);
    } else if (seriTakipli()) {
        kaldir(ref(t));
    } else {
        // A further click on a chosen row adds one, so 1 becomes 2; for serial items the branch
        // above takes the choice back instead.
        for (M_SERILOT_BELGE &k : secilenler) {
            if (k.tamsayi(L("SLREF")).value_or(0) == ref(t)) {
                k.setDeger(L("KULLANILACAK_MIKTAR"), k.ondalik(L("KULLANILACAK_MIKTAR")).value_or(0) + 1);
                break;
            }
        }
    }
    return std::nullopt;
}

std::optional<QList<M_SERILOT_BELGE>> SeriLotTanimlamalariPageState::onayla(QWidget *context)
{
    if (secilenler.isEmpty()) {
        m_dialogs.showAlert(
            context, Static::getLangData(L("Uyarı")), Static::getLangData(L("Seri lot seçimi yapmadınız.")), false);
        return std::nullopt;
    }
    return secilenler;
}
