/*
 * Picks the price rows of one item that fit the customer and the user's rights, then converts the
 * chosen one. stokFiyatlariGetir fills the price and unit rows together and must run before
 * fiyatBasligi can name a unit. stokFiyatSec works asynchronously and answers through a signal.
 */
#include "StokLocalFiyatlarBack.h"

#include "KavMetin.h"
#include "Ortak.h"
#include "Static.h"
#include "StokDetayBack.h"

#include <QPointer>
#include <QRegularExpression>

namespace {

// Missing columns and database nulls both become an empty string, which the matching below takes
// as "no restriction" on the price side.
QString metin(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

} // namespace

StokLocalFiyatlarBack::StokLocalFiyatlarBack(
    qint64 stokId, qint64 birimId, std::optional<QVariantMap> cari, QObject *parent)
    : QObject(parent)
    , m_stokId(stokId)
    , m_birimId(birimId)
    , m_cari(std::move(cari))
{
}

bool StokLocalFiyatlarBack::musteriKoduUyar(const QString &desen, const QString &kod)
{
    if (desen.isEmpty())
        return true;
    if (!desen.contains(QLatin1Char('*')))
        return kod.startsWith(desen);
    // A star is a wildcard inside the code, not a match for every customer.
    QStringList parcalar;
    for (const QString &p : desen.split(QLatin1Char('*')))
        parcalar << QRegularExpression::escape(p);
    // The pieces are escaped, so a dot in a code stays a dot. "120*5" becomes \A120.*5, which fits
    // "120.01.5" and also "120.01.57": with no end anchor the pattern is still a prefix, as it is
    // without a star.
    const QRegularExpression re(
        QStringLiteral("\\A") + parcalar.join(QStringLiteral(".*")), QRegularExpression::DotMatchesEverythingOption);
    return re.match(kod).hasMatch();
}

bool StokLocalFiyatlarBack::musteriyeUyar(const QVariantMap &fiyat, const QVariantMap &cari)
{
    if (!musteriKoduUyar(metin(fiyat.value(L("CLIENTCODE"))), metin(cari.value(L("CODE")))))
        return false;
    // Both conditions must hold. The special code is compared whole, with neither prefix nor star.
    const QString ozel = metin(fiyat.value(L("CLSPECODE")));
    return ozel.isEmpty() || ozel == metin(cari.value(L("SPECODE")));
}

void StokLocalFiyatlarBack::stokFiyatlariGetir()
{
    const QList<QVariantMap> satirlar
        = m_stokFiyat.getAllWithSpecificQuery(QStringLiteral("CARDREF = ? order by rowid"), { m_stokId }, false);
    QList<QVariantMap> uyan;
    for (const QVariantMap &s : satirlar)
        if (!m_cari || musteriyeUyar(s, *m_cari))
            uyan << s;
    // Distinct unit references only: rows with 23, 23 and 25 give "LOGICALREF in (?,?)" bound to
    // 23 and 25. Placeholders and values must grow together.
    QVariantList refler;
    QStringList yerler;
    for (const QVariantMap &s : uyan) {
        const QVariant r = s.value(L("UOMREF"));
        if (r.isValid() && !r.isNull() && !refler.contains(r.toLongLong())) {
            refler << r.toLongLong();
            yerler << QStringLiteral("?");
        }
    }
    m_birimSatirlari.clear();
    if (!refler.isEmpty())
        m_birimSatirlari = m_birimDetay.getAllWithSpecificQuery(
            QStringLiteral("LOGICALREF in (") + yerler.join(QLatin1Char(',')) + QLatin1Char(')'), refler, false);
    // Rights are applied after the units are read, so m_birimSatirlari may hold units of prices
    // that are not shown.
    const StokDetayBack::FiyatHaklari h = StokDetayBack::fiyatHaklari();
    m_fiyatlar.clear();
    for (const QVariantMap &s : uyan)
        if (StokDetayBack::fiyatGorunur(s, h))
            m_fiyatlar << s;
    Q_EMIT degisti();
}

QCoro::Task<void> StokLocalFiyatlarBack::stokFiyatSec(QVariantMap fiyat)
{
    // The page may close during the conversion; the guard keeps the signal from being emitted on a
    // destroyed object.
    QPointer<StokLocalFiyatlarBack> self(this);
    const M_ITEM_PRICE_LIST kayit
        = co_await m_stokFiyat.stokFiyatGetirDonusumAktifHesaplanan(m_stokId, m_birimId, fiyat);
    if (self)
        Q_EMIT secildi(kayit.toJson());
}

QString StokLocalFiyatlarBack::dovizSimgesi(const QVariant &doviz)
{
    for (const QVariant &v : Static::dovizListesi()) {
        const QVariantMap m = v.toMap();
        if (m.value(L("ID")).toString() == metin(doviz))
            return metin(m.value(L("DovizSimge")));
    }
    // A currency that is not in the list, or is empty there, is shown as lira.
    return QStringLiteral("₺");
}

QString StokLocalFiyatlarBack::fiyatBasligi(const QVariantMap &fiyat) const
{
    QString birim;
    for (const QVariantMap &s : m_birimSatirlari)
        if (s.value(L("LOGICALREF")).toLongLong() == fiyat.value(L("UOMREF")).toLongLong()) {
            birim = metin(s.value(L("NAME")));
            break;
        }
    // A unit whose row or name is not found shows its reference, such as "#23"; a price without a
    // reference ends in a bare slash.
    if (birim.isEmpty() && !metin(fiyat.value(L("UOMREF"))).isEmpty())
        birim = QStringLiteral("#") + metin(fiyat.value(L("UOMREF")));
    return dovizSimgesi(fiyat.value(L("CURRENCY"))) + Ortak::formatMoney(fiyat.value(L("PRICE"))) + QStringLiteral("/")
        + birim;
}
