/*
 * Keeps the grid's rows, columns, search words, sort and groups, and works out from them which
 * rows are shown and how wide the columns are. Rows stay whole in m_rows; the search yields
 * m_gosterilen, ascending positions into it, and m_uzunluklar caches the positions of the longest
 * texts by field. These three belong together, so whatever replaces or reorders the rows renews
 * them all. New rows arrive either at once through setDataSource() or in steps: dolumKurali()
 * takes the settings, dolumHazirla() does the work on them, kuralGecerli() tells whether they
 * still hold and dolumuAl() installs the result.
 */
#include "KwAdvancedTableState.h"

#include "KwAdvancedTableCell.h"

#include "KavJson.h"

#include <QVariantList>
#include <cmath>
#include <algorithm>
#include <numeric>
#include <utility>

namespace {
// Missing, invalid and null values all read as "null", so they fall into one group and a search
// for that word finds them.
QString degerMetni(const QVariantMap &row, const QString &alan)
{
    const auto it = row.constFind(alan);
    if (it == row.constEnd() || !it->isValid() || it->isNull())
        return QStringLiteral("null");
    return it->toString();
}
} // namespace

// Columns marked groupBy become the first groups, outermost first in column order. Stored hidden
// columns are applied last, as they are looked up in the new columns. Widths are left to
// setCellsWidth().
void KwAdvancedTableState::initState(const KwCells &cols)
{
    columns = cols;
    groupColumns.clear();
    for (const KwCellPtr &c : columns)
        if (c->groupBy)
            groupColumns.append(c);
    gizlenenSutunlariGetir();
}

QList<QVariantMap> KwAdvancedTableState::setDataSource(QList<QVariantMap> rows)
{
    // The old rows go back to the caller, who thereby decides when they are destroyed.
    QList<QVariantMap> eski = std::exchange(m_rows, std::move(rows));
    // The cached positions refer to the old rows and must go before anything measures again.
    m_uzunluklar.clear();
    sutunBazliArama();
    return eski;
}

QList<QVariantMap> KwAdvancedTableState::getDataSource() const
{
    // Equal sizes mean nothing is filtered out, since m_gosterilen holds no position twice; the
    // list can then be returned without picking rows.
    if (m_gosterilen.size() == m_rows.size())
        return m_rows;
    QList<QVariantMap> l;
    l.reserve(m_gosterilen.size());
    for (int i : m_gosterilen)
        l.append(m_rows.at(i));
    return l;
}

KwCells KwAdvancedTableState::aktifSutunlar() const
{
    KwCells l;
    for (const KwCellPtr &c : columns)
        if (c->visible)
            l.append(c);
    return l;
}

KwCells KwAdvancedTableState::pasifSutunlar() const
{
    KwCells l;
    for (const KwCellPtr &c : columns)
        if (!c->visible)
            l.append(c);
    return l;
}

KwCells KwAdvancedTableState::genisligiOlanStunlar() const
{
    KwCells l;
    for (const KwCellPtr &c : columns)
        if (c->visible && c->width)
            l.append(c);
    return l;
}

KwCells KwAdvancedTableState::genisligiOlmayanStunlar() const
{
    KwCells l;
    for (const KwCellPtr &c : columns)
        if (c->visible && !c->width)
            l.append(c);
    return l;
}

// Measures a field on first need and keeps the result until the rows are replaced. The reference
// points into the cache, so use it at once rather than keep it.
const IcerikOlcusu &KwAdvancedTableState::icerikUzunlugu(const QString &dataField)
{
    auto it = m_uzunluklar.find(dataField);
    if (it == m_uzunluklar.end())
        it = m_uzunluklar.insert(dataField, uzunlukOlc(m_rows, dataField));
    return *it;
}

IcerikOlcusu KwAdvancedTableState::uzunlukOlc(const QList<QVariantMap> &rows, const QString &dataField)
{
    // Drawn widths follow the character count closely: the longest few are measured.
    constexpr qsizetype adaySayisi = 16;
    IcerikOlcusu o;
    // With no rows the length counts as 10, a stand-by value that at 8 per character stays below
    // the 100 minimum of setCellsWidth().
    o.uzunluk = rows.isEmpty() ? 10 : 0;
    // (length, position), shortest first
    QList<std::pair<int, int>> adaylar;
    for (int i = 0; i < rows.size(); ++i) {
        const QVariantMap &r = rows.at(i);
        const auto v = r.constFind(dataField);
        // A missing value counts as 4 characters, the length of "null". Lengths are those of the
        // raw text, not of the formatted cell.
        const int n = v == r.constEnd() || v->isNull() ? 4 : int(v->toString().size());
        o.uzunluk = std::max(o.uzunluk, n);
        // Once 16 candidates are held, a text must beat the shortest of them. If that has 7
        // characters, another of 7 is passed over, while one of 9 is inserted in order and the
        // first 7 dropped.
        if (adaylar.size() == adaySayisi && n <= adaylar.first().first)
            continue;
        const std::pair<int, int> a { n, i };
        adaylar.insert(std::upper_bound(adaylar.begin(), adaylar.end(), a,
                           [](const auto &x, const auto &y) { return x.first < y.first; }),
            a);
        if (adaylar.size() > adaySayisi)
            adaylar.removeFirst();
    }
    for (auto it = adaylar.crbegin(); it != adaylar.crend(); ++it)
        o.enUzunlar.append(it->second);
    return o;
}

// Widest drawn text among the field's longest values, or 0 when nothing can measure it or the
// column builds its own cells. With yalnizOlculmus set and more than 2000 rows it uses a cached
// measurement or gives 0, sparing a scan of all rows; dolumHazirla() can fill that cache
// beforehand.
double KwAdvancedTableState::cizilenGenislik(const KwCell &c, bool yalnizOlculmus)
{
    if (!metinGenisligi || c.cellBuilder)
        return 0;
    constexpr qsizetype anindaOlculen = 2000;
    const IcerikOlcusu *o = nullptr;
    if (yalnizOlculmus && m_rows.size() > anindaOlculen) {
        const auto it = m_uzunluklar.constFind(c.dataField);
        if (it == m_uzunluklar.cend())
            return 0;
        o = &*it;
    } else {
        o = &icerikUzunlugu(c.dataField);
    }
    double w = 0;
    for (int i : o->enUzunlar) {
        if (i >= m_rows.size())
            continue;
        const QVariantMap &r = m_rows.at(i);
        w = std::max(w, metinGenisligi(KwAdvancedTableCell::build(c, r), r));
    }
    return w;
}

// Sets computedWidth on all columns, hidden ones too, though only visible ones count in the total.
// The window width is remembered so that hiding or showing a column can repeat the calculation.
void KwAdvancedTableState::setCellsWidth(double pencereGenisligi)
{
    m_pencere = pencereGenisligi;
    const KwCells payli = genisligiOlmayanStunlar();
    double sabit = 0;
    for (const KwCellPtr &c : genisligiOlanStunlar())
        sabit += *c->width;
    const int n = int(payli.size());
    // Equal share of what fixed widths leave: 1000 in all with 200 fixed and 4 sharing columns
    // gives 200 each. The case of n == 0 avoids a division by zero.
    const double pay = n == 0 ? maxWidth - sabit : (maxWidth - sabit) / n;
    // Below 770 columns without a width are sized by their content instead of sharing the space.
    const bool dar = pencereGenisligi < 770;
    QHash<const KwCell *, double> genis;
    if (!dar) {
        KwCells l;
        for (const KwCellPtr &c : payli)
            if (!c->autoWidth)
                l.append(c);
        genis = genisPaylar(l, pay);
    }
    double toplam = 0;
    KwCells paylasan;
    for (const KwCellPtr &c : columns) {
        if (c->autoWidth || (dar && !c->width)) {
            // The largest of 100, 8 per character and the drawn width: a longest text of 20
            // characters asks for at least 160.
            c->computedWidth
                = std::max({ 100.0, icerikUzunlugu(c->dataField).uzunluk * 8.0, cizilenGenislik(*c) });
            // an auto-width column follows its values only
            if (c->visible && !c->autoWidth)
                paylasan.append(c);
        } else {
            double deger = genis.value(c.get(), pay);
            if (c->width) {
                // A fixed width wins over a larger minimum, and the column itself is changed:
                // minimum 120 with width 80 leaves both at 80. Otherwise the minimum below would
                // widen it again.
                if (c->minWidth > *c->width)
                    c->minWidth = *c->width;
                deger = *c->width;
            }
            c->computedWidth = std::max(deger, c->minWidth);
        }
        if (c->visible)
            toplam += c->computedWidth;
    }
    // Narrow columns sized by their texts leave no empty strip at the grid's right.
    if (!paylasan.isEmpty() && toplam < maxWidth) {
        // With 500 used of 700 and two such columns, each grows by 100.
        const double ek = (maxWidth - toplam) / double(paylasan.size());
        for (const KwCellPtr &c : paylasan)
            c->computedWidth += ek;
    }
}

namespace {
// The level x at which columns max(alt, min(ust, x)) wide fill the budget exactly; the sum
// of alt is at most the budget. Piecewise linear in x, bent at every alt and ust.
double seviyeBul(const QList<double> &alt, const QList<double> &ust, double butce)
{
    // Total width at level x; it does not fall as x rises, so the first stretch that reaches the
    // budget holds the answer. The lists must be equally long and not empty.
    const auto toplam = [&](double x) {
        double t = 0;
        for (qsizetype i = 0; i < alt.size(); ++i)
            t += std::max(alt.at(i), std::min(ust.at(i), x));
        return t;
    };
    QList<double> noktalar = alt;
    // Infinite upper bounds are no bends; the loop below adds infinity itself as the end of the
    // last stretch.
    for (double u : ust)
        if (std::isfinite(u))
            noktalar.append(u);
    std::sort(noktalar.begin(), noktalar.end());
    double onceki = noktalar.first();
    if (toplam(onceki) >= butce)
        return onceki;
    for (qsizetype k = 1; k <= noktalar.size(); ++k) {
        const double sonraki = k < noktalar.size() ? noktalar.at(k) : qInf();
        // Equal bends are skipped. For alt {100, 50}, no upper bounds and a budget of 180, the
        // total is 150 at 50 and 200 at 100, so the level lies between: one column grows there,
        // giving 50 + 30 / 1 = 80 and widths of 100 and 80.
        if (sonraki > onceki && (!std::isfinite(sonraki) || toplam(sonraki) >= butce)) {
            // the columns still growing between the two bends
            int artan = 0;
            for (qsizetype i = 0; i < alt.size(); ++i)
                artan += alt.at(i) <= onceki && ust.at(i) >= sonraki;
            // Past the last bend with all columns at their upper bound nothing grows; this also
            // keeps the division below from dividing by zero.
            if (artan == 0)
                return onceki;
            return onceki + (butce - toplam(onceki)) / artan;
        }
        onceki = std::max(onceki, sonraki);
    }
    return onceki;
}
} // namespace

// Widths by column for those sharing the space. A column absent from the result, or an empty
// result, makes setCellsWidth() fall back to the equal share.
QHash<const KwCell *, double> KwAdvancedTableState::genisPaylar(const KwCells &paylasan, double pay)
{
    // What the sharing columns have between them stays as it is; only how it is shared
    // changes. When every column's title and longest values fit, each gets what it needs
    // and the others are raised level with each other. When only the titles fit, each
    // gets its title, those needing little for their values get just that and the rest
    // share what is left, cut as little as it allows. When not even the titles fit, every
    // column takes the equal share and its title is cut.
    QHash<const KwCell *, double> sonuc;
    if (paylasan.isEmpty() || (!baslikGenisligi && !metinGenisligi))
        return sonuc;
    const double butce = pay * double(paylasan.size());
    QList<double> baslik, tam, sinirsiz;
    // a column's minimum counts as what it needs: it is raised to it in any case
    for (const KwCellPtr &c : paylasan) {
        const double b = std::max(c->minWidth, baslikGenisligi ? baslikGenisligi(*c) : 0);
        baslik.append(b);
        // Never less than the title's width, so tam can serve as the upper bound to baslik. A
        // large grid not measured yet adds 0 here and is shared out by titles alone.
        tam.append(std::max(b, cizilenGenislik(*c, true)));
        sinirsiz.append(qInf());
    }
    const auto topla = [](const QList<double> &l) { return std::accumulate(l.cbegin(), l.cend(), 0.0); };
    const QList<double> *alt = nullptr, *ust = nullptr;
    // Needs of 250 and 100 in a budget of 400 fit: the level becomes 150, the widths 250 and 150.
    if (topla(tam) <= butce) {
        alt = &tam;
        ust = &sinirsiz;
    } else if (topla(baslik) <= butce) {
        // Titles of 80 each with full needs of 100 and 500 in 400: the level becomes 300, so the
        // first column gets its 100 and the second the remaining 300.
        alt = &baslik;
        ust = &tam;
    } else {
        return sonuc;
    }
    const double x = seviyeBul(*alt, *ust, butce);
    for (qsizetype i = 0; i < paylasan.size(); ++i)
        sonuc.insert(paylasan.at(i).get(), std::max(alt->at(i), std::min(ust->at(i), x)));
    return sonuc;
}

double KwAdvancedTableState::getTableWidth() const
{
    double t = 0;
    for (const KwCellPtr &c : columns)
        if (c->visible)
            t += c->computedWidth;
    return t;
}

// A word already present for its column returns false and changes nothing. After a true result the
// models still show the old rows until they are reset.
bool KwAdvancedTableState::aramaKelimesiEkle(const AramaKelime &k)
{
    if (searchWords.contains(k))
        return false;
    searchWords.append(k);
    sutunBazliArama();
    return true;
}

void KwAdvancedTableState::aramaKelimesiSil(const AramaKelime &k)
{
    searchWords.removeAll(k);
    // Filtered anew from all rows, because taking a word away can bring rows back.
    sutunBazliArama();
}

void KwAdvancedTableState::sutunBazliArama()
{
    m_gosterilen = suz(m_rows, searchWords, columns);
}

// Works on its arguments alone, so dolumHazirla() can use it on rows the state does not hold yet.
// The result is ascending and free of duplicates, which getDataSource() relies on.
QList<int> KwAdvancedTableState::suz(
    const QList<QVariantMap> &rows, const QList<AramaKelime> &kelimeler, const KwCells &sutunlar)
{
    QList<int> gosterilen(rows.size());
    std::iota(gosterilen.begin(), gosterilen.end(), 0);
    if (kelimeler.isEmpty())
        return gosterilen;
    // Columns in the order of their first word; every column's words must match.
    QStringList alanlar;
    QHash<QString, QStringList> kumeler;
    for (const AramaKelime &k : kelimeler) {
        if (!kumeler.contains(k.sutunAdi))
            alanlar.append(k.sutunAdi);
        // Words and values are both lowered, so case does not matter.
        kumeler[k.sutunAdi].append(k.kelime.toLower());
    }
    for (const QString &s : alanlar) {
        const QStringList &ks = kumeler.value(s);
        // A tapped money or date cell gives its word as shown: it must find its own row.
        KwCellPtr sutun;
        for (const KwCellPtr &c : sutunlar)
            if (c->dataField == s && c->cellType != EnmCellType::string && !c->cellBuilder)
                sutun = c;
        QList<int> kalan;
        kalan.reserve(gosterilen.size());
        for (int i : gosterilen) {
            const QString metin = degerMetni(rows.at(i), s).toLower();
            QString gorunen;
            bool gorunenVar = false;
            // One matching word is enough within a column, while columns narrow each other: "red"
            // and "blue" on one field plus "large" on another keeps large rows that are red or
            // blue.
            for (const QString &k : ks) {
                bool uyar = metin.contains(k);
                if (!uyar && sutun) {
                    // Formatting is the costly part, so it is done at most once per row and only
                    // after the raw text failed. The word "1.234" is not in the raw 1234.5 but is
                    // in a cell shown as 1.234,50.
                    if (!gorunenVar) {
                        gorunen = KwAdvancedTableCell::build(*sutun, rows.at(i)).toLower();
                        gorunenVar = true;
                    }
                    uyar = gorunen.contains(k);
                }
                if (uyar) {
                    kalan.append(i);
                    // Stops at the first match, otherwise a row matching two words would be listed
                    // twice.
                    break;
                }
            }
        }
        // The next column looks only at the rows that passed this one.
        gosterilen = std::move(kalan);
    }
    return gosterilen;
}

namespace {
// A column as the search reads it: no widgets, no handlers, nothing shared with the screen.
KwCellPtr aramaKopyasi(const KwCell &c)
{
    auto k = std::make_shared<KwCell>(QString(), c.dataField, c.cellType);
    k->format = c.format;
    return k;
}
} // namespace

KwAdvancedTableState::DolumKurali KwAdvancedTableState::dolumKurali() const
{
    DolumKurali k;
    k.kelimeler = searchWords;
    for (const KwCellPtr &c : columns) {
        if (c->cellType != EnmCellType::string && !c->cellBuilder)
            k.aramaSutunlari.append(aramaKopyasi(*c));
        // Columns whose width may depend on their content are measured ahead, hidden ones
        // included, as setCellsWidth() asks for them too.
        if (c->autoWidth || !c->width)
            k.olculecekler.append(c->dataField);
    }
    k.gruplar = groupColumns;
    return k;
}

// True while a fill prepared under k still suits the state; ask before dolumuAl(). The order of
// words, groups and columns counts as well.
bool KwAdvancedTableState::kuralGecerli(const DolumKurali &k) const
{
    const DolumKurali simdi = dolumKurali();
    if (simdi.kelimeler != k.kelimeler || simdi.gruplar != k.gruplar || simdi.olculecekler != k.olculecekler
        || simdi.aramaSutunlari.size() != k.aramaSutunlari.size())
        return false;
    // Compared field by field, because dolumKurali() makes new copies on each call and their
    // pointers would differ even when nothing changed.
    for (int i = 0; i < k.aramaSutunlari.size(); ++i) {
        const KwCell &a = *simdi.aramaSutunlari.at(i), &b = *k.aramaSutunlari.at(i);
        if (a.dataField != b.dataField || a.cellType != b.cellType || a.format != b.format)
            return false;
    }
    return true;
}

// Does the filtering, measuring and grouping of a fill from its arguments, without touching the
// state's current rows.
KwAdvancedTableState::Dolum KwAdvancedTableState::dolumHazirla(QList<QVariantMap> rows, const DolumKurali &k)
{
    Dolum d;
    d.gosterilen = suz(rows, k.kelimeler, k.aramaSutunlari);
    for (const QString &alan : k.olculecekler)
        if (!d.uzunluklar.contains(alan))
            d.uzunluklar.insert(alan, uzunlukOlc(rows, alan));
    if (!k.gruplar.isEmpty())
        d.gruplar = createGroupTItems(rows, d.gosterilen, k.gruplar);
    // Moved last, since all steps above read the rows.
    d.rows = std::move(rows);
    return d;
}

// Rows, shown positions and measurements are swapped in together, as the latter two are positions
// into the first. The prepared groups are not kept in the state, and the old rows go back to the
// caller.
QList<QVariantMap> KwAdvancedTableState::dolumuAl(Dolum d)
{
    QList<QVariantMap> eski = std::exchange(m_rows, std::move(d.rows));
    m_gosterilen = std::move(d.gosterilen);
    m_uzunluklar = std::move(d.uzunluklar);
    return eski;
}

namespace {
struct SiralamaAnahtari
{
    bool metin = false;
    double sayi = 0;
    QString yazi;
};

// Reduces a value to what the sort compares. A number stored as text stays text, so "10" sorts
// before "9".
SiralamaAnahtari anahtar(const QVariantMap &row, const QString &alan)
{
    const auto it = row.constFind(alan);
    if (it == row.constEnd() || !it->isValid() || it->isNull())
        return {};
    switch (it->typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return { false, it->toDouble(), {} };
    default:
        return { true, 0, it->toString() };
    }
}

// Numbers (a missing value being 0) come before texts; texts by character codes.
bool kucuk(const SiralamaAnahtari &a, const SiralamaAnahtari &b)
{
    if (a.metin != b.metin)
        return !a.metin;
    if (!a.metin)
        return a.sayi < b.sayi;
    return QStringView(a.yazi).compare(QStringView(b.yazi), Qt::CaseSensitive) < 0;
}
} // namespace

void KwAdvancedTableState::setTBSort(const QString &dataField)
{
    const int n = int(m_rows.size());
    // Keys are taken once per row, so the many comparisons of the sort need no lookup or
    // conversion.
    std::vector<SiralamaAnahtari> anahtarlar;
    anahtarlar.reserve(n);
    for (const QVariantMap &r : m_rows)
        anahtarlar.push_back(anahtar(r, dataField));
    std::vector<int> sira(n);
    std::iota(sira.begin(), sira.end(), 0);
    const bool artan = sortAscending;
    std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) {
        // Descending swaps the arguments instead of reversing the result, so rows with equal keys
        // keep their order in both directions.
        return artan ? kucuk(anahtarlar[a], anahtarlar[b]) : kucuk(anahtarlar[b], anahtarlar[a]);
    });

    // Marks shown rows by their old position; the loop below carries the marks over, so sorting
    // does not change which rows are shown.
    std::vector<char> gorunur(n, 0);
    for (int i : m_gosterilen)
        gorunur[i] = 1;
    QList<QVariantMap> yeni;
    yeni.reserve(n);
    QList<int> gosterilen;
    gosterilen.reserve(m_gosterilen.size());
    for (int i = 0; i < n; ++i) {
        // sira[i] is the old position of the row now at i, and each occurs once, so no row is
        // moved from twice. Keys 30, 10, 20 ascending give sira {1, 2, 0}.
        yeni.append(std::move(m_rows[sira[i]]));
        if (gorunur[sira[i]])
            gosterilen.append(i);
    }
    m_rows = std::move(yeni);
    m_gosterilen = std::move(gosterilen);
    // the measured rows moved with the rest
    std::vector<int> yeniYer(n);
    // The inverse, from old position to new: for sira {1, 2, 0} it is {2, 0, 1}, so a measured row
    // 0 is now row 2.
    for (int i = 0; i < n; ++i)
        yeniYer[sira[i]] = i;
    for (IcerikOlcusu &o : m_uzunluklar)
        for (int &p : o.enUzunlar)
            p = yeniYer[p];

    // Flipped after the sort, so the next call sorts the other way, whichever column it names.
    sortAscending = !sortAscending;
    sortField = dataField;
}

QList<GroupItemModel> KwAdvancedTableState::createGroupTItems() const
{
    return createGroupTItems(m_rows, m_gosterilen, groupColumns);
}

// Groups the positions by the column at index, then splits each group by the next column. Groups
// appear in the order of their first row: values A, B, A at positions 0 to 2 give A {0, 2} and B
// {1}. Past the last column the result is empty, which ends the nesting.
QList<GroupItemModel> KwAdvancedTableState::createGroupTItems(
    const QList<QVariantMap> &rows, const QList<int> &positions, const KwCells &groups, int index)
{
    QList<GroupItemModel> sonuc;
    if (index >= groups.size())
        return sonuc;
    const KwCellPtr &sutun = groups.at(index);
    QHash<QString, int> yer;
    for (int p : positions) {
        const QString k = degerMetni(rows.at(p), sutun->dataField);
        auto it = yer.constFind(k);
        int g;
        if (it == yer.constEnd()) {
            g = int(sonuc.size());
            yer.insert(k, g);
            GroupItemModel m;
            m.key = k;
            m.column = sutun;
            sonuc.append(std::move(m));
        } else {
            g = *it;
        }
        // Reached by number, as appending to sonuc may move its groups in memory.
        sonuc[g].rows.append(p);
    }
    for (GroupItemModel &g : sonuc) {
        // Counts the rows of all levels below, not the subgroups.
        g.count = int(g.rows.size());
        if (index + 1 < groups.size())
            g.children = createGroupTItems(rows, g.rows, groups, index + 1);
    }
    return sonuc;
}

KwCellPtr KwAdvancedTableState::sutun(const QString &dataField) const
{
    for (const KwCellPtr &c : columns)
        if (c->dataField == dataField)
            return c;
    return {};
}

bool KwAdvancedTableState::grubaBirak(const KwCellPtr &column)
{
    if (!column)
        return false;
    for (const KwCellPtr &c : groupColumns)
        if (c->dataField == column->dataField)
            return false;
    // Added at the end, so the new column becomes the innermost level. A null column or a field
    // already grouped returned false above.
    groupColumns.append(column);
    return true;
}

void KwAdvancedTableState::grubuKaldir(const QString &dataField)
{
    groupColumns.removeIf([&](const KwCellPtr &c) { return c->dataField == dataField; });
}

void KwAdvancedTableState::sutunuGizle(const KwCellPtr &column)
{
    if (!column)
        return;
    column->visible = false;
    // The space is shared out again among the columns still visible. The table model has its own
    // copy of them and needs yenile() to follow.
    setCellsWidth(m_pencere);
    gizlenenSutunlariSabitle();
}

void KwAdvancedTableState::sutunuGoster(const KwCellPtr &column)
{
    if (!column)
        return;
    column->visible = true;
    setCellsWidth(m_pencere);
    gizlenenSutunlariSabitle();
}

// Writes the complete list of hidden columns; with none hidden an empty list replaces the former
// one, so columns shown again are not hidden at the next start. Nothing is stored without a report
// key.
void KwAdvancedTableState::gizlenenSutunlariSabitle()
{
    if (!keepHiddenColumns || reportKey.isEmpty())
        return;
    QVariantList l;
    for (const KwCellPtr &c : pasifSutunlar())
        l.append(
            QVariantMap { { QStringLiteral("header"), c->headerKey }, { QStringLiteral("dataField"), c->dataField } });
    storage.setLocalStorageString(gizlenenAnahtari(), QString::fromUtf8(KavJson::yaz(l)));
}

// Hides the stored columns and leaves all others as they are; entries that match no column have no
// effect.
void KwAdvancedTableState::gizlenenSutunlariGetir()
{
    if (!keepHiddenColumns || reportKey.isEmpty())
        return;
    const QString metin = storage.getLocalStorage(gizlenenAnahtari());
    if (metin.isEmpty())
        return;
    // Only the grid writes this text; anything but a list is ignored and rewritten later.
    const QVariant v = KavJson::parse(metin.toUtf8());
    if (v.typeId() != QMetaType::QVariantList)
        return;
    for (const QVariant &e : v.toList()) {
        const QVariantMap m = e.toMap();
        for (const KwCellPtr &c : columns) {
            // Header key and field must both match, since columns may share one of them; the first
            // match is hidden.
            if (c->headerKey == m.value(QStringLiteral("header")).toString()
                && c->dataField == m.value(QStringLiteral("dataField")).toString()) {
                c->visible = false;
                break;
            }
        }
    }
}
