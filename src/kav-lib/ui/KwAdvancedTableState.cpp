#include "KwAdvancedTableState.h"

#include "KwAdvancedTableCell.h"

#include "KavJson.h"

#include <QVariantList>
#include <algorithm>
#include <numeric>
#include <utility>

namespace {
QString degerMetni(const QVariantMap &row, const QString &alan)
{
    const auto it = row.constFind(alan);
    if (it == row.constEnd() || !it->isValid() || it->isNull())
        return QStringLiteral("null");
    return it->toString();
}
} // namespace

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
    QList<QVariantMap> eski = std::exchange(m_rows, std::move(rows));
    m_uzunluklar.clear();
    sutunBazliArama();
    return eski;
}

QList<QVariantMap> KwAdvancedTableState::getDataSource() const
{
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

int KwAdvancedTableState::icerikUzunlugu(const QString &dataField)
{
    const auto it = m_uzunluklar.constFind(dataField);
    if (it != m_uzunluklar.constEnd())
        return *it;
    const int l = uzunlukOlc(m_rows, dataField);
    m_uzunluklar.insert(dataField, l);
    return l;
}

int KwAdvancedTableState::uzunlukOlc(const QList<QVariantMap> &rows, const QString &dataField)
{
    int l = rows.isEmpty() ? 10 : 0;
    for (const QVariantMap &r : rows) {
        const auto v = r.constFind(dataField);
        const int n = v == r.constEnd() || v->isNull() ? 4 : int(v->toString().size());
        l = std::max(l, n);
    }
    return l;
}

void KwAdvancedTableState::setCellsWidth(double pencereGenisligi)
{
    m_pencere = pencereGenisligi;
    const KwCells payli = genisligiOlmayanStunlar();
    double sabit = 0;
    for (const KwCellPtr &c : genisligiOlanStunlar())
        sabit += *c->width;
    const int n = int(payli.size());
    const double pay = n == 0 ? maxWidth - sabit : (maxWidth - sabit) / n;
    const bool dar = pencereGenisligi < 770;
    for (const KwCellPtr &c : columns) {
        if (c->autoWidth || (dar && !c->width)) {
            c->computedWidth = std::max(100.0, icerikUzunlugu(c->dataField) * 8.0);
            continue;
        }
        double deger = pay;
        if (c->width) {
            if (c->minWidth > *c->width)
                c->minWidth = *c->width;
            deger = *c->width;
        }
        c->computedWidth = std::max(deger, c->minWidth);
    }
}

double KwAdvancedTableState::getTableWidth() const
{
    double t = 0;
    for (const KwCellPtr &c : columns)
        if (c->visible)
            t += c->computedWidth;
    return t;
}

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
    sutunBazliArama();
}

void KwAdvancedTableState::sutunBazliArama()
{
    m_gosterilen = suz(m_rows, searchWords, columns);
}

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
            for (const QString &k : ks) {
                bool uyar = metin.contains(k);
                if (!uyar && sutun) {
                    if (!gorunenVar) {
                        gorunen = KwAdvancedTableCell::build(*sutun, rows.at(i)).toLower();
                        gorunenVar = true;
                    }
                    uyar = gorunen.contains(k);
                }
                if (uyar) {
                    kalan.append(i);
                    break;
                }
            }
        }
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
        if (c->autoWidth || !c->width)
            k.olculecekler.append(c->dataField);
    }
    k.gruplar = groupColumns;
    return k;
}

bool KwAdvancedTableState::kuralGecerli(const DolumKurali &k) const
{
    const DolumKurali simdi = dolumKurali();
    if (simdi.kelimeler != k.kelimeler || simdi.gruplar != k.gruplar || simdi.olculecekler != k.olculecekler
        || simdi.aramaSutunlari.size() != k.aramaSutunlari.size())
        return false;
    for (int i = 0; i < k.aramaSutunlari.size(); ++i) {
        const KwCell &a = *simdi.aramaSutunlari.at(i), &b = *k.aramaSutunlari.at(i);
        if (a.dataField != b.dataField || a.cellType != b.cellType || a.format != b.format)
            return false;
    }
    return true;
}

KwAdvancedTableState::Dolum KwAdvancedTableState::dolumHazirla(QList<QVariantMap> rows, const DolumKurali &k)
{
    Dolum d;
    d.gosterilen = suz(rows, k.kelimeler, k.aramaSutunlari);
    for (const QString &alan : k.olculecekler)
        if (!d.uzunluklar.contains(alan))
            d.uzunluklar.insert(alan, uzunlukOlc(rows, alan));
    if (!k.gruplar.isEmpty())
        d.gruplar = createGroupTItems(rows, d.gosterilen, k.gruplar);
    d.rows = std::move(rows);
    return d;
}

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
    std::vector<SiralamaAnahtari> anahtarlar;
    anahtarlar.reserve(n);
    for (const QVariantMap &r : m_rows)
        anahtarlar.push_back(anahtar(r, dataField));
    std::vector<int> sira(n);
    std::iota(sira.begin(), sira.end(), 0);
    const bool artan = sortAscending;
    std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) {
        return artan ? kucuk(anahtarlar[a], anahtarlar[b]) : kucuk(anahtarlar[b], anahtarlar[a]);
    });

    std::vector<char> gorunur(n, 0);
    for (int i : m_gosterilen)
        gorunur[i] = 1;
    QList<QVariantMap> yeni;
    yeni.reserve(n);
    QList<int> gosterilen;
    gosterilen.reserve(m_gosterilen.size());
    for (int i = 0; i < n; ++i) {
        yeni.append(std::move(m_rows[sira[i]]));
        if (gorunur[sira[i]])
            gosterilen.append(i);
    }
    m_rows = std::move(yeni);
    m_gosterilen = std::move(gosterilen);

    sortAscending = !sortAscending;
    sortField = dataField;
}

QList<GroupItemModel> KwAdvancedTableState::createGroupTItems() const
{
    return createGroupTItems(m_rows, m_gosterilen, groupColumns);
}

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
        sonuc[g].rows.append(p);
    }
    for (GroupItemModel &g : sonuc) {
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
            if (c->headerKey == m.value(QStringLiteral("header")).toString()
                && c->dataField == m.value(QStringLiteral("dataField")).toString()) {
                c->visible = false;
                break;
            }
        }
    }
}
