/*
 * Reckons a customer's money figures from the JSON rows that cariKaynaklariOku loads and the other
 * functions take by const reference. cariHesabi adds up one customer's rows in whole cents; the
 * card and the risk limits both draw on it and turn its totals back into liras only as they write
 * them out. Nothing is cached, so a call walks the lists again and the same rows give the same
 * totals. Day counts in the rows become dates against the clock at the time of the call.
 */
#include "DemoCariHesap.h"

#include "KavJson.h"
#include "KavMetin.h"
#include "KavTarih.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

// Rounds instead of cutting off: 19.99 * 100 falls just under 1999 in a double and would lose a
// cent. A missing value counts as 0.
qint64 kurus(const QVariant &v)
{
    return qRound64(v.toDouble() * 100);
}

bool sayiMi(const QVariant &v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
}

double lira(qint64 k)
{
    return double(k) / 100;
}

bool onun(const QVariant &v, const char *alan, qint64 cari)
{
    return v.toMap().value(L(alan)).toLongLong() == cari;
}

} // namespace

CariKaynaklari cariKaynaklariOku(const QString &veri, QString &eksik)
{
    // Keeps the name of the first file that fails and still goes on to the rest. Valid JSON that
    // is not a list counts as a failure too, while an empty list is accepted.
    const auto dosya = [&veri, &eksik](const char *ad) {
        QFile f(QDir(veri).filePath(QString::fromLatin1(ad)));
        const QVariant v = f.open(QIODevice::ReadOnly) ? KavJson::parse(f.readAll()) : QVariant();
        if (v.typeId() != QMetaType::QVariantList && eksik.isEmpty())
            eksik = f.fileName();
        return v.toList();
    };
    // The order must follow the fields of CariKaynaklari: they all have the same type, so a swap
    // would still compile and mix up the figures.
    return { dosya("cari_ekstre.json"), dosya("ayrintili_tahsilat_raporu.json"), dosya("cek_senetler.json"),
        dosya("bekleyen_siparisler.json"), dosya("faturalanmamis_irsaliyeler.json"), dosya("risk_limitleri.json"),
        dosya("vade_raporu.json") };
}

QVariant servisGunu(const QVariant &v)
{
    if (!sayiMi(v))
        return v;
    return QDate::currentDate().addDays(v.toLongLong()).startOfDay().addSecs(10 * 3600).toString(Qt::ISODate);
}

CariHesabi cariHesabi(const CariKaynaklari &k, qint64 cari)
{
    CariHesabi h;
    for (const QVariant &v : k.ekstre)
        if (onun(v, "CARI_ID", cari)) {
            h.borc += kurus(v.toMap().value(L("DEBIT")));
            h.alacak += kurus(v.toMap().value(L("CREDIT")));
        }
    for (const QVariant &v : k.kalemler)
        if (onun(v, "CARI_ID", cari) && v.toMap().value(L("SIGN")).toLongLong() == 0
            && v.toMap().value(L("VADE")).toLongLong() < 0)
            h.gunuGecen += kurus(v.toMap().value(L("KALAN")));
    for (const QVariant &v : k.cekler)
        if (onun(v, "CARI_ID", cari))
            h.cekSenet += kurus(v.toMap().value(L("AMOUNT"))) - kurus(v.toMap().value(L("TOPLAM_ODENEN")));
    // what is still to ship of each order line, in lira
    for (const QVariant &v : k.siparisler) {
        // With LINENET 300 and 4 of 10 shipped, 300 * 100 * 6 / 10 leaves 18000 cents. The AMOUNT
        // > 0 test also keeps the division from a zero divisor.
        const QVariantMap m = v.toMap();
        if (onun(v, "CARI_ID", cari) && m.value(L("LINETYPE")).toLongLong() != 2 && m.value(L("AMOUNT")).toDouble() > 0)
            h.siparis += qRound64(m.value(L("LINENET")).toDouble() * 100
                * (m.value(L("AMOUNT")).toDouble() - m.value(L("SHIPPEDAMOUNT")).toDouble())
                / m.value(L("AMOUNT")).toDouble());
    }
    for (const QVariant &v : k.irsaliyeler)
        if (onun(v, "CARI_ID", cari))
            h.irsaliye += kurus(v.toMap().value(L("NETTOTAL")));
    return h;
}

QVariantMap hesapliKart(const CariKaynaklari &k, QVariantMap kart)
{
    const qint64 cari = kart.value(L("LOGICALREF")).toLongLong();
    const CariHesabi h = cariHesabi(k, cari);
    kart.insert(L("DEBIT"), lira(h.borc));
    kart.insert(L("CREDIT"), lira(h.alacak));
    // the demo's cards are kept in the local currency: their balance is the card's own
    kart.insert(L("DOVIZLI_BAKIYE"), lira(h.bakiye()));
    kart.insert(L("PAYTOTAL"), lira(h.gunuGecen));
    // The last matching row wins. Without one, or with an empty date, the card gets a null in
    // place of any value it came with.
    QVariant enEski;
    for (const QVariant &v : k.vadeler)
        if (onun(v, "CARDREF", cari))
            enEski = servisGunu(v.toMap().value(L("ENESKIBORC")));
    kart.insert(L("ENESKIBORC"), enEski.toString().isEmpty() ? QVariant() : enEski);
    return kart;
}

QVariantMap riskLimiti(const CariKaynaklari &k, qint64 cari)
{
    for (const QVariant &v : k.limitler) {
        if (!onun(v, "CLIENTREF", cari))
            continue;
        const CariHesabi h = cariHesabi(k, cari);
        QVariantMap r = v.toMap();
        r.insert(L("ACCRISKTOTAL"), lira(h.bakiye()));
        r.insert(L("ORDRISKTOTAL"), lira(h.siparis));
        r.insert(L("DESPRISKTOTAL"), lira(h.irsaliye));
        return r;
    }
    return {};
}

QVariantList musterininBekleyenSiparisleri(const CariKaynaklari &k, qint64 cari)
{
    QVariantList l;
    for (const QVariant &v : k.siparisler) {
        // LINETYPE 2 is left out as in cariHesabi's order total, but lines fully shipped or with
        // AMOUNT 0 stay in this list.
        const QVariantMap s = v.toMap();
        if (!onun(v, "CARI_ID", cari) || s.value(L("LINETYPE")).toLongLong() == 2)
            continue;
        // the order's moment, as the pending orders by salesman give it
        const QVariant gun = s.value(L("DATE_"));
        // Keeps the part of a day that servisGunu would drop: -0.5 becomes 43200 seconds before
        // now.
        const QVariant tarih = sayiMi(gun)
            ? QVariant(QDateTime::currentDateTime().addSecs(qRound64(gun.toDouble() * 86400)).toString(Qt::ISODate))
            : gun;
        l << QVariantMap { { L("CARI_ID"), cari }, { L("FICHENO"), s.value(L("SIPARIS_FIS_NO")) },
            { L("IS_DEFINITION"), s.value(L("IS_DEFINITION")) }, { L("PRICE"), s.value(L("PRICE")) },
            { L("AMOUNT"), s.value(L("AMOUNT")) }, { L("SHIPPEDAMOUNT"), s.value(L("SHIPPEDAMOUNT")) },
            { L("BIRIM_ADI"), s.value(L("BIRIM_ADI")) }, { L("LINENET"), s.value(L("LINENET")) },
            { L("DATE_"), tarih }, { L("DOVIZ"), s.value(L("DOVIZ_ADI")) }, { L("TRRATE"), s.value(L("TRRATE")) } };
    }
    return l;
}
