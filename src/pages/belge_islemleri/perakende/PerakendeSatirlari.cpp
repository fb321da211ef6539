/*
 * Keeps the retail sale's lines priced and serialised, so that one scan can be merged into the
 * last listing. A listing enters through al, where satir prices a line with pay and stores its
 * text, date and keys. A later scan first asks gecerli, then hands the re-read lines to
 * degisenleriAl, which checks them all before it alters the list. listeleme and json then rebuild
 * the totals and the copy from the stored lines alone. The price is calculated once, when a line
 * is taken in, and m_tamam tells whether the stored list may be built on.
 */
#include "PerakendeSatirlari.h"

#include "KavMetin.h"
#include "Ortak.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <utility>

// Recalculates the price from the line's own fields, a missing field counting as 0, and compares
// five results with the totals the line carries. The comparison is exact, without a tolerance, so
// a difference in the last bit also gives none.
std::optional<PerakendeSatirlari::Pay> PerakendeSatirlari::pay(const M_ORDER_LINE &s, qint64 trCode)
{
    // the line listing's own price of a line
    auto o = [&](const char *a) { return s.ondalik(L(a)).value_or(0); };
    const Price f = Ortak::fiyatHesapla(o("PRICE"), o("AMOUNT"), o("VAT"), o("DISCOUNT1"), o("DISCOUNT2"),
        o("DISCOUNT3"), o("DISCOUNT4"), o("DISCOUNT5"), o("DISCOUNT6"), int(s.tamsayi(L("VATINC")).value_or(0)),
        int(trCode), o("ADDTAXCONVFACT"), o("ADDTAXRATE"), o("EFFECTKDV"));
    // the listing wrote these on the line; another price means another calculation
    if (f.toplam != o("SATIR_TOPLAM") || f.araToplam != o("SATIR_ARA_TOPLAM") || f.genelToplam != o("SATIR_GENELTOPLAM")
        || f.kdvToplam != o("SATIR_KDV_TOPLAM") || f.iskontoToplam != o("SATIR_ISKONTO_TOPLAM"))
        return std::nullopt;
    Pay p;
    p.toplam = f.toplam;
    p.ara = f.araToplam;
    // Lines of LINETYPE 5 stay out of the subtotal but still count in the other totals; a line
    // without a LINETYPE is included.
    p.araVar = s.tamsayi(L("LINETYPE")) != 5;
    p.genel = f.genelToplam;
    p.iskonto = f.iskontoToplam;
    p.kdv = f.kdvToplam;
    p.ekVergi = f.ekVergiToplam;
    p.kdvOrani = f.kdvOrani;
    p.kampanyasizVar = s.tamsayi(L("SITEID")) != 1;
    if (p.kampanyasizVar) {
        // The first three discount rates are summed, less the one tied to a campaign. With rates
        // 10, 5 and 0 and CAMPAIGNREFS1 at 1, d is 15 - 10 = 5, and a genelToplam of 200 gives 10.
        // CMPGLINEREF is looked at only when CAMPAIGNREFS1 is below 1.
        const double d1 = o("DISCOUNT1"), d2 = o("DISCOUNT2"), d3 = o("DISCOUNT3");
        double d = d1 + d2 + d3;
        if (s.tamsayi(L("CAMPAIGNREFS1")).value_or(0) >= 1)
            d -= d1;
        else if (s.tamsayi(L("CMPGLINEREF")).value_or(0) > 0)
            d -= d2;
        p.kampanyasiz = f.genelToplam * d / 100;
    }
    return p;
}

std::optional<PerakendeSatirlari::Satir> PerakendeSatirlari::satir(const M_ORDER_LINE &s, qint64 trCode)
{
    const std::optional<Pay> p = pay(s, trCode);
    if (!p)
        return std::nullopt;
    Satir r { s, *p, {}, an(s), s.tamsayi(L("PK_ID")).value_or(0),
        s.tamsayi(L("STOCKREF")).value_or(0) };
    // This text goes into the copy and is also what degisenleriAl compares to see whether a line
    // changed.
    s.jsonaEkle(r.json);
    return r;
}

void PerakendeSatirlari::al(const LINE_DETAILS &okunan, qint64 trCode, Okuma o)
{
    // Forgetting first leaves m_tamam false if a line below is refused; the lines appended until
    // then are not a usable listing.
    unut();
    m_satirlar.reserve(okunan.DETAYLAR.size());
    for (const M_ORDER_LINE &s : okunan.DETAYLAR) {
        std::optional<Satir> r = satir(s, trCode);
        if (!r)
            return;
        m_satirlar.append(std::move(*r));
    }
    m_okuma = o;
    // The listing counts as whole only if the number of lines taken equals the count its reader
    // reported.
    m_tamam = o.adet == m_satirlar.size();
}

bool PerakendeSatirlari::gecerli(qint64 araSatis, qint64 oncekiYazim) const
{
    // A negative count of writes never passes, even when both sides hold the same negative number.
    return m_tamam && m_okuma.araSatis == araSatis && m_okuma.yazim >= 0 && m_okuma.yazim == oncekiYazim;
}

bool PerakendeSatirlari::degisenleriAl(
    const QList<M_ORDER_LINE> &degisenler, qint64 trCode, qint64 stokRef, qint64 yazilan)
{
    // Without a whole listing there is nothing to merge into. From here to the last check only
    // local containers are filled, so a false return leaves the stored lines as they were.
    if (!m_tamam)
        return false;
    QList<Satir> yeniler;
    QHash<qint64, Satir> degisen;
    for (const M_ORDER_LINE &s : degisenler) {
        std::optional<Satir> r = satir(s, trCode);
        if (!r)
            return false;
        // Keys above the newest listed one are new lines; the rest must replace listed lines.
        if (r->pk > m_okuma.sonAnahtar)
            yeniler.append(std::move(*r));
        else
            degisen.insert(r->pk, std::move(*r));
    }
    // the item's listed lines, each read again and each changed one counted as written
    qsizetype bulunan = 0, farkli = 0;
    for (const Satir &s : std::as_const(m_satirlar)) {
        if (s.stokRef != stokRef)
            continue;
        const auto it = degisen.constFind(s.pk);
        if (it == degisen.cend())
            return false;
        ++bulunan;
        if (it->json != s.json)
            ++farkli;
    }
    // The first test refuses a re-read line that is not among the item's listed ones. The second
    // accounts for the rows written: one new line and one changed line need yazilan to be 2, so an
    // unexplained write is refused.
    if (bulunan != degisen.size() || yazilan != yeniler.size() + farkli)
        return false;
    // The loop above proved that each of these keys is in degisen, so value() cannot fall back to
    // an empty line here.
    for (Satir &s : m_satirlar)
        if (s.stokRef == stokRef)
            s = degisen.value(s.pk);
    // Prepending from the last to the first keeps the newest key in front: 11 and 10 before a
    // listed 9 and 8 give 11, 10, 9, 8.
    for (qsizetype i = yeniler.size() - 1; i >= 0; --i)
        m_satirlar.prepend(std::move(yeniler[i]));
    // The count and newest key follow the merged list, but the count of writes does not; it is set
    // separately through yazimAl, and gecerli compares against it.
    m_okuma.adet = m_satirlar.size();
    if (!m_satirlar.isEmpty())
        m_okuma.sonAnahtar = std::max(m_okuma.sonAnahtar, m_satirlar.first().pk);
    return true;
}

LINE_DETAILS PerakendeSatirlari::listeleme() const
{
    LINE_DETAILS d;
    // A list of pairs rather than a map, as a map would sort the rates. Taxes of 4, 1 and 6 at
    // rates 20, 10 and 20 end as 20 with 10, then 10 with 1.
    QList<std::pair<double, double>> kdvler;
    for (const Satir &s : m_satirlar) {
        const Pay &p = s.pay;
        d.TOPLAM += p.toplam;
        if (p.araVar)
            d.ARA_TOPLAM += p.ara;
        d.GENEL_TOPLAM += p.genel;
        d.TOPLAM_ISKONTO += p.iskonto;
        d.TOPLAM_KDV += p.kdv;
        d.TOPLAM_EK_VERGI += p.ekVergi;
        // the rate's entry, in the order the lines meet the rates
        auto it = std::find_if(kdvler.begin(), kdvler.end(), [&](const auto &e) { return e.first == p.kdvOrani; });
        if (it == kdvler.end())
            kdvler.append({ p.kdvOrani, p.kdv });
        else
            it->second += p.kdv;
        if (p.kampanyasizVar)
            d.KAMPANYASIZ_TOPLAM_ISKONTO += p.kampanyasiz;
        d.DETAYLAR.append(s.kayit);
    }
    d.DOVIZ_GENEL_TOPLAM = d.GENEL_TOPLAM;
    for (const auto &[oran, kdv] : std::as_const(kdvler))
        d.TOPLAM_KDV_GROUP << QVariantMap { { L("KDV_ORANI"), oran }, { L("TOPLAM_KDV"), kdv } };
    return d;
}

QString PerakendeSatirlari::json() const
{
    // Two brackets plus a comma for each line, so the buffer need not grow. Two lines of 10 bytes
    // reserve 24 and use 23; an empty list gives "[]".
    qsizetype boy = 2;
    for (const Satir &s : m_satirlar)
        boy += s.json.size() + 1;
    QByteArray j;
    j.reserve(boy);
    j.append('[');
    for (qsizetype i = 0; i < m_satirlar.size(); ++i) {
        if (i)
            j.append(',');
        j.append(m_satirlar.at(i).json);
    }
    j.append(']');
    return QString::fromUtf8(j);
}

std::optional<qint64> PerakendeSatirlari::an(const M_ORDER_LINE &s)
{
    // An instant in milliseconds compares independently of how the date was written; a missing or
    // unreadable date gives none rather than 0, which would be a real instant.
    const QDateTime t = s.deger(L("DATE_")).toDateTime();
    return t.isValid() ? std::optional<qint64>(t.toMSecsSinceEpoch()) : std::nullopt;
}

QList<std::optional<qint64>> PerakendeSatirlari::tarihler() const
{
    QList<std::optional<qint64>> l;
    l.reserve(m_satirlar.size());
    for (const Satir &s : m_satirlar)
        l.append(s.tarih);
    return l;
}
