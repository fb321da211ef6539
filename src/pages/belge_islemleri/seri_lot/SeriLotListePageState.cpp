/*
 * Keeps two row lists for the lot page: tum as loaded and gosterilen as shown. Loading fills both;
 * in modes 1 and 2 a search rebuilds gosterilen from tum, while in mode 3 it replaces gosterilen
 * with the service's answer and leaves tum alone. Quantities are written to the shown row and,
 * where a match is found, to its twin in tum, so they outlive a filter. secilenler() then reads
 * the result from the shown rows.
 */
#include "SeriLotListePageState.h"

#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "Static.h"
#include "Yetki.h"

namespace {
bool ambarYetkisi(const char *ad, bool varsayilan)
{
    const QVariant v
        = Yetki().kayitliBelge().value(L("YETKI_ROOT")).toMap().value(L("AMBAR_YETKI")).toMap().value(L(ad));
    // A missing map on the way down becomes an empty one, so a gap at any level ends here and
    // gives the default.
    if (!v.isValid() || v.isNull())
        return varsayilan;
    return v.toLongLong() == 1 || v.toBool();
}

std::optional<qint64> kullaniciDeposu()
{
    const QVariant d = KavLocalStorage().storagePersonelGetirMapped().value(L("WAREHOUSE_REF"));
    if (!d.isValid() || d.isNull())
        return std::nullopt;
    return d.toLongLong();
}
} // namespace

SeriLotListePageState::SeriLotListePageState(
    int mod, std::optional<QVariantMap> urun, QList<qint64> varyantIdler, QList<M_SERILOT_BELGE> verilen)
    : m_mod(mod)
    , m_urun(std::move(urun))
    , m_varyantIdler(std::move(varyantIdler))
{
    depoYetkisi = ambarYetkisi("SERI_LOT_ISLEMLERINDE_ON_TANIMLI_DEPO_KULLNILSIN", true);
    if (m_mod == 3) {
        gosterilen = verilen;
        tum = verilen;
    }
}

QString SeriLotListePageState::baslik() const
{
    if (!m_urun)
        return L("Online");
    const QVariant ad = m_urun->value(L("NAME"));
    return ad.isNull() ? QString() : ad.toString();
}

QCoro::Task<void> SeriLotListePageState::yukle()
{
    if (m_mod == 3 || !m_urun)
        co_return;
    // Mode 1 passes the user's warehouse, which may be empty; mode 2 passes -1.
    const std::optional<qint64> depo = m_mod == 1 ? kullaniciDeposu() : std::optional<qint64>(-1);
    // the client is copied into this frame: the page may close while the request runs
    const std::weak_ptr<int> canli = m_canli;
    SeriLotBack back = m_back;
    const auto l = co_await back.seriLotListesiUrunBazli(*m_urun, depo, true, m_varyantIdler);
    if (canli.expired())
        co_return;
    gosterilen = l.value_or(QList<M_SERILOT_BELGE>());
    tum = gosterilen;
}

QCoro::Task<void> SeriLotListePageState::ara(QString metin)
{
    if (m_mod == 3) {
        const std::optional<qint64> depo = kullaniciDeposu();
        // Warehouse 4 gives "4" when depoYetkisi is set; without the right or without a warehouse
        // the text is "0".
        const QString depoNr = depoYetkisi && depo ? QString::number(*depo) : L("0");
        const std::weak_ptr<int> canli = m_canli;
        SeriLotBack back = m_back;
        const auto l = co_await back.seriLotAra(metin, depoNr);
        if (canli.expired())
            co_return;
        if (l)
            gosterilen = *l;
        co_return;
    }
    if (metin.isEmpty()) {
        gosterilen = tum;
        co_return;
    }
    // Filtering starts from tum again, so a second search does not narrow the first. Case counts:
    // a1 does not find LOT-A1.
    gosterilen.clear();
    for (const M_SERILOT_BELGE &k : std::as_const(tum)) {
        if (!k.bos(L("SERI_LOT_CODE")) && k.metin(L("SERI_LOT_CODE")).contains(metin, Qt::CaseSensitive))
            gosterilen << k;
    }
}

double SeriLotListePageState::kullanilacak(const M_SERILOT_BELGE &k)
{
    return k.ondalik(L("KULLANILACAK_MIKTAR")).value_or(0);
}

QString SeriLotListePageState::maxMetni(const M_SERILOT_BELGE &k)
{
    return L("Max: ") + SeriLotBack::ondalikMetni(SeriLotBack::kalanMiktar(k));
}

QString SeriLotListePageState::sktMetni(const M_SERILOT_BELGE &k)
{
    // the service sends the day as ISO text; the record keeps and sends it as it came
    const QString gelen = k.metin(L("EXPDATE"));
    const QDateTime gun = Ortak::shortDate(gelen);
    return Static::getLangData(L("SKT: ")) + (gun.isValid() ? Ortak::tarihGoster(gun) : gelen);
}

M_SERILOT_BELGE *SeriLotListePageState::tumdeki(int satir)
{
    // The full rows carry the quantities too, so that a filter change keeps them.
    const M_SERILOT_BELGE &g = gosterilen.at(satir);
    // Rows are matched by their whole JSON, so both copies must still be equal when this is
    // called. The result is null when tum has no such row, as can happen after a mode 3 search.
    for (M_SERILOT_BELGE &k : tum) {
        if (k.toJson() == g.toJson())
            return &k;
    }
    return nullptr;
}

bool SeriLotListePageState::miktarGirildi(QWidget *context, int satir, double miktar)
{
    if (satir < 0 || satir >= gosterilen.size() || miktar < 0)
        return false;
    if (miktar > SeriLotBack::kalanMiktar(gosterilen.at(satir))) {
        KwDialogs d;
        d.showAlert(context, Static::getLangData(L("Uyarı")),
            Static::getLangData(L("Kullanım miktarı, mevcut miktarı aşamaz.")), false);
        return false;
    }
    // tum goes first: once the shown row has the new quantity, tumdeki() would no longer find its
    // twin.
    if (M_SERILOT_BELGE *k = tumdeki(satir))
        k->setDeger(L("KULLANILACAK_MIKTAR"), miktar);
    gosterilen[satir].setDeger(L("KULLANILACAK_MIKTAR"), miktar);
    return true;
}

void SeriLotListePageState::satirTiklandi(int satir)
{
    if (satir < 0 || satir >= gosterilen.size())
        return;
    M_SERILOT_BELGE &k = gosterilen[satir];
    if (k.tamsayi(L("SLTYPE")).value_or(0) != 2)
        return;
    const double once = kullanilacak(k);
    // A click adds one until that would pass kalanMiktar(), then takes one off: a limit of 1 gives
    // 0, 1, 0 and a limit of 3 gives 0, 1, 2, 3, 2. With a limit of 0 the result would be -1, so
    // the row stays as it is.
    double yeni = once + 1;
    if (yeni > SeriLotBack::kalanMiktar(k))
        yeni = once - 1;
    if (yeni < 0)
        return;
    if (M_SERILOT_BELGE *t = tumdeki(satir))
        t->setDeger(L("KULLANILACAK_MIKTAR"), yeni);
    k.setDeger(L("KULLANILACAK_MIKTAR"), yeni);
}

QList<M_SERILOT_BELGE> SeriLotListePageState::secilenler() const
{
    QList<M_SERILOT_BELGE> l;
    for (const M_SERILOT_BELGE &k : gosterilen) {
        if (kullanilacak(k) > 0)
            l << k;
    }
    return l;
}
