/*
 * Holds the table's data and works out what is shown and exported. Rows come in through setItems()
 * and pass filtrele(), and getItems() hands out the result; grouping and export work on positions
 * in that list, so positions are valid only until the next sort, filter or setItems(). Screen and
 * exports format cells through the same bicimle(), which keeps them alike. The filtered rows are a
 * copy: writing to the public items directly does not refresh it while a filter is in force.
 */
#include "KwTableState.h"

#include "KavTarih.h"
#include "KwAdvancedTableCell.h"
#include "Ortak.h"
#include "Static.h"

#include <QRegularExpression>
#include <algorithm>
#include <numeric>

// The length check keeps a lone "!" from counting as both opening and closing mark.
bool KwTableState::metinSutunu(const QString &dataKey)
{
    return dataKey.size() >= 2 && dataKey.startsWith(QLatin1Char('!')) && dataKey.endsWith(QLatin1Char('!'));
}

// Removes every "!", not just the outer two: "!kod!" becomes "kod". Filters, chosen groups and row
// lookups use this bare form.
QString KwTableState::anahtar(const QString &dataKey)
{
    QString k = dataKey;
    return k.remove(QLatin1Char('!'));
}

namespace {
// A cell as the table shows it and as the exports keep it.
struct Bicimli
{
    QString metin;
    EnmCellType tur = EnmCellType::string;
    QVariant deger;
    QString desen;
};

// Picks the cell type by the text of the value: missing gives an empty cell, a marked text column
// keeps its text, then a date is tried before a number. The order matters because "20240131" fits
// both patterns; if KavTarih::oku rejects such digits, they go on to be read as a number.
Bicimli bicimle(const QVariant &deger, bool metin)
{
    if (!deger.isValid() || deger.isNull())
        return {};
    const QString s = deger.toString();
    if (metin)
        return { s };
    static const QRegularExpression isoTarih(QStringLiteral(R"(^\d{4}-?\d{2}-?\d{2}([T ].*)?$)"));
    if (isoTarih.match(s).hasMatch())
        if (const auto t = KavTarih::oku(s)) {
            const QString desen = Ortak::tarihDeseni();
            // The export value stays the source text s, while metin holds the formatted date.
            return { t->zaman.toString(desen), EnmCellType::dateTime, s, desen };
        }
    static const QRegularExpression sayi(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    // Numbers held as text are formatted too: "1e3" and ".5" match, "1,5" does not and stays as it
    // is. With two decimals set, the pattern becomes ",##0.00".
    if (sayi.match(s).hasMatch())
        return { Ortak::formatMoney(s.toDouble()), EnmCellType::money, s.toDouble(),
            QStringLiteral(",##0.") + QString(Ortak::ondalikHaneSayisi(), QLatin1Char('0')) };
    return { s };
}
} // namespace

QString KwTableState::typeFC(const QVariant &deger, bool metin)
{
    return bicimle(deger, metin).metin;
}

QString KwTableState::getKeyValue(int c, std::optional<int> j)
{
    const QString harfler = KwAdvTableBack::sutunHarfleri(c);
    // Row 1 holds the headers and j counts from 0, so j = 0 is sheet row 2.
    return j ? harfler + QString::number(*j + 2) : harfler;
}

void KwTableState::setItems(QList<QVariantMap> l)
{
    items = std::move(l);
    filtrele();
}

QList<QVariantMap> KwTableState::getItems() const
{
    return filtreVar() ? m_filtrelenmis : items;
}

// Keys chosen in the menu replace the preset groupKeys altogether; the presets count only while
// none is chosen.
QStringList KwTableState::getGroupKeys() const
{
    if (!m_secilenGruplar.isEmpty())
        return m_secilenGruplar;
    QStringList l;
    for (const QString &k : groupKeys)
        l << anahtar(k);
    return l;
}

QString KwTableState::hucreMetni(const QVariantMap &row, int c) const
{
    // The marks belong to the key; a value keeps every character it has.
    return typeFC(row.value(anahtar(dataKeys.value(c))), metinSutunu(dataKeys.value(c)));
}

// Compares formatted texts, so the values 5 and "5.0" give a single choice.
QStringList KwTableState::getTElements(int c) const
{
    QStringList l;
    for (const QVariantMap &r : getItems()) {
        const QString t = hucreMetni(r, c);
        if (!l.contains(t))
            l << t;
    }
    return l;
}

bool KwTableState::filtreSecili(int c, const QString &metin) const
{
    return m_filtreler.value(anahtar(dataKeys.value(c))).contains(metin);
}

// Rebuilds the filtered copy; must run after any change to the items or filters. A row passes
// when, for each filtered column, its shown text is among the ticked ones: texts of one column are
// alternatives, columns add up. A filter whose key has no column is left out and holds back no
// row.
void KwTableState::filtrele()
{
    m_filtrelenmis.clear();
    if (m_filtreler.isEmpty())
        return;
    QList<QPair<int, QStringList>> kosullar;
    for (auto it = m_filtreler.cbegin(); it != m_filtreler.cend(); ++it) {
        for (int c = 0; c < dataKeys.size(); ++c)
            if (anahtar(dataKeys.at(c)) == it.key()) {
                kosullar.append({ c, it.value() });
                break;
            }
    }
    for (const QVariantMap &r : items) {
        const bool gecer = std::all_of(kosullar.cbegin(), kosullar.cend(),
            [&](const auto &k) { return k.second.contains(hucreMetni(r, k.first)); });
        if (gecer)
            m_filtrelenmis.append(r);
    }
}

void KwTableState::setTBItemsFilter(const QString &dataKey, bool secili, const QString &metin)
{
    const QString k = anahtar(dataKey);
    if (secili) {
        m_filtreler[k].append(metin);
    } else {
        auto it = m_filtreler.find(k);
        if (it != m_filtreler.end()) {
            it->removeOne(metin);
            // An empty list would match no row and keep filtreVar() true, so the entry goes with
            // its last text.
            if (it->isEmpty())
                m_filtreler.erase(it);
        }
    }
    filtrele();
}

namespace {
struct Anahtar
{
    bool metin = false;
    double sayi = 0;
    QString yazi;
};

// Sorts by the raw value, not the shown text. Numbers held as strings are compared as text, so
// "10" comes before "9"; a missing value ranks as 0, between -1 and 5.
Anahtar siralamaAnahtari(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return { false, v.toDouble(), {} };
    default:
        return { true, 0, v.toString() };
    }
}

bool kucuk(const Anahtar &a, const Anahtar &b)
{
    if (a.metin != b.metin)
        return !a.metin; // numbers, and missing values as 0, before texts
    return a.metin ? a.yazi < b.yazi : a.sayi < b.sayi;
}
} // namespace

// Sorts ascending on the first call and turns round on each later one, whichever column is asked
// for. The sort is stable, so rows equal in this key keep the order of the sort before.
void KwTableState::setTBSort(const QString &dataKey)
{
    // Sorting the caller's list keeps the filtered rows, which follow its order, sorted too.
    const QString k = anahtar(dataKey);
    const bool azalan = m_azalan;
    std::stable_sort(items.begin(), items.end(), [&](const QVariantMap &a, const QVariantMap &b) {
        const Anahtar x = siralamaAnahtari(a.value(k)), y = siralamaAnahtari(b.value(k));
        // Swapping the arguments reverses the order and still gives false for equal rows, as
        // stable_sort requires; negating the result would not.
        return azalan ? kucuk(y, x) : kucuk(x, y);
    });
    filtrele();
    // From here siralamaYonu() tells the direction of the next sort, not of the one just done.
    m_azalan = !m_azalan;
}

void KwTableState::setGroupKey(const QString &dataKey, bool secili)
{
    const QString k = anahtar(dataKey);
    if (secili)
        m_secilenGruplar.append(k);
    else
        m_secilenGruplar.removeOne(k);
}

// Splits the rows at konumlar by the key at seviye, then each group by the next lower one, until
// -1 ends the descent with an empty list. With keys [sehir, yil], level 1 groups by yil and level
// 0 by sehir inside it. Groups stand in order of first appearance, and wCount counts rows, not
// subgroups.
QList<KwTableState::GroupItemModel> KwTableState::grupla(
    const QList<QVariantMap> &rows, const QList<int> &konumlar, int seviye) const
{
    const QStringList anahtarlar = getGroupKeys();
    QList<GroupItemModel> sonuc;
    if (seviye < 0)
        return sonuc;
    const QString k = anahtarlar.at(seviye);
    // Holds indexes rather than pointers, since appending to sonuc may move its elements.
    QHash<QString, int> yer;
    for (int p : konumlar) {
        const QVariant v = rows.at(p).value(k);
        // A missing value and the text "null" fall into the same group.
        const QString deger = v.isValid() && !v.isNull() ? v.toString() : QStringLiteral("null");
        auto it = yer.constFind(deger);
        if (it == yer.constEnd()) {
            it = yer.insert(deger, int(sonuc.size()));
            GroupItemModel g;
            g.wKey = deger;
            g.wGKey = k;
            sonuc.append(g);
        }
        sonuc[*it].wItems.append(p);
    }
    for (GroupItemModel &g : sonuc) {
        g.wCount = int(g.wItems.size());
        g.altGruplar = grupla(rows, g.wItems, seviye - 1);
    }
    return sonuc;
}

QList<KwTableState::GroupItemModel> KwTableState::createGroupTItems() const
{
    const QStringList anahtarlar = getGroupKeys();
    if (anahtarlar.isEmpty())
        return {};
    const QList<QVariantMap> rows = getItems();
    QList<int> hepsi(rows.size());
    std::iota(hepsi.begin(), hepsi.end(), 0);
    return grupla(rows, hepsi, int(anahtarlar.size()) - 1);
}

QString KwTableState::grupSonu(const GroupItemModel &g) const
{
    QStringList parcalar;
    const QList<QVariantMap> rows = getItems();
    for (const auto &b : trailingBuilders)
        if (b.first == g.wGKey && !g.wItems.isEmpty() && b.second)
            parcalar << b.second(rows.at(g.wItems.first()));
    parcalar << QStringLiteral("(") + QString::number(g.wCount) + QStringLiteral(")");
    return parcalar.join(QLatin1Char(' '));
}

QList<int> KwTableState::siraliKonumlar() const
{
    QList<int> l;
    // A lambda cannot name itself, so it gets itself as the argument self. Only innermost groups
    // add rows; outer ones hold the same positions and would repeat them.
    const auto topla = [&l](const auto &self, const QList<GroupItemModel> &gruplar) -> void {
        for (const GroupItemModel &g : gruplar) {
            if (g.altGruplar.isEmpty())
                l.append(g.wItems);
            else
                self(self, g.altGruplar);
        }
    };
    if (getGroupKeys().isEmpty()) {
        l.resize(getItems().size());
        std::iota(l.begin(), l.end(), 0);
    } else {
        topla(topla, createGroupTItems());
    }
    return l;
}

QList<QList<ExcelModel>> KwTableState::getERows() const
{
    QList<QList<ExcelModel>> sonuc;
    QList<ExcelModel> baslik;
    for (int c = 0; c < headers.size(); ++c)
        baslik.append({ getKeyValue(c) + QStringLiteral("1"), headers.at(c) });
    sonuc.append(baslik);
    const QList<QVariantMap> rows = getItems();
    // Counts output rows, not positions, so cell references run on without gaps when grouping
    // reorders the rows.
    int j = 0;
    for (int p : siraliKonumlar()) {
        QList<ExcelModel> satir;
        for (int c = 0; c < dataKeys.size(); ++c) {
            const QString &k = dataKeys.at(c);
            const Bicimli b = bicimle(rows.at(p).value(anahtar(k)), metinSutunu(k));
            satir.append({ getKeyValue(c, j), b.metin, b.tur, b.deger, b.desen });
        }
        sonuc.append(satir);
        ++j;
    }
    return sonuc;
}

// The column titles are the first row of getERows(), so they land in the body and thead stays
// empty. pdfHeader and pdfFooter go in unchanged, as markup.
QString KwTableState::pdfHtml() const
{
    QString h = KwAdvTableBack::pdfBasi() + pdfHeader
        + QStringLiteral("<table  class='table table-striped table-bordered table-hover'><thead></thead><tbody>");
    for (const auto &satir : getERows()) {
        h += QStringLiteral("<tr>");
        for (const ExcelModel &m : satir)
            h += KwAdvTableBack::pdfHucresi(m);
        h += QStringLiteral("</tr>");
    }
    h += QStringLiteral("</tbody></table><div > ") + pdfFooter + QStringLiteral("</div></body></html>");
    return h;
}

QCoro::Task<QString> KwTableState::setExcel()
{
    // Named locals rather than temporaries in the awaited call: GCC 12 destroys such
    // temporaries twice.
    const auto hucreler = getERows();
    // The cells are copied into the callback, so a sort or filter during the wait does not alter
    // the file.
    std::function<bool(const QString &, QString *)> yaz = [hucreler](const QString &dosya, QString *hata) {
        return KwAdvTableBack::hucreleriYaz(dosya, hucreler, hata);
    };
    const QString dosya = co_await back.dosyayaKaydet(std::move(yaz));
    co_return dosya;
}

QCoro::Task<bool> KwTableState::setPDF()
{
    const QString html = pdfHtml();
    const bool tamam = co_await back.pdfGonder(html);
    co_return tamam;
}
