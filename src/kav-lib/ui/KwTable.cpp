/*
 * Shows the rows of a KwTableState in a tree view and turns header clicks, menu ticks and export
 * buttons into calls on that state. The state keeps the sort, filter and grouping; getTable() then
 * empties the model and builds it anew, so a change made through state() shows only after
 * getTable() runs. Each data row carries a number into m_gosterilenSatirlar, by which a click
 * finds the row map to hand to onTap.
 */
#include "KwTable.h"

#include "KwBaslikCubugu.h"
#include "Static.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {
// Set on the first cell of a data row only: the row's index in m_gosterilenSatirlar. Group titles
// go without it.
constexpr int SatirRolu = Qt::UserRole + 1;
}

KwTable::KwTable(QStringList headers, QStringList dataKeys, QList<QVariantMap> items, QWidget *parent)
    : QWidget(parent)
{
    m_state.headers = std::move(headers);
    m_state.dataKeys = std::move(dataKeys);
    m_state.setItems(std::move(items));

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *butonlar = new QHBoxLayout;
    auto *excel = new QPushButton(QStringLiteral("Excel"), this);
    excel->setObjectName(QStringLiteral("excelButonu"));
    excel->setFlat(true);
    auto *pdf = new QPushButton(QStringLiteral("PDF"), this);
    pdf->setObjectName(QStringLiteral("pdfButonu"));
    pdf->setFlat(true);
    connect(excel, &QPushButton::clicked, this, [this] { excelAl(); });
    connect(pdf, &QPushButton::clicked, this, [this] { pdfAl(); });
    butonlar->addWidget(excel);
    butonlar->addWidget(pdf);
    butonlar->addStretch(1);
    kok->addLayout(butonlar);

    m_model = new QStandardItemModel(this);
    m_gorunum = new QTreeView(this);
    m_gorunum->setObjectName(QStringLiteral("tablo"));
    m_baslik = new KwBaslikCubugu(m_gorunum);
    m_baslik->setSectionResizeMode(QHeaderView::Interactive);
    m_gorunum->setHeader(m_baslik);
    m_gorunum->setModel(m_model);
    m_gorunum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gorunum->setSelectionMode(QAbstractItemView::NoSelection);
    m_gorunum->setRootIsDecorated(false);
    // value() gives an empty key for a column outside dataKeys, where at() would fail.
    m_baslik->siralamaIstendi = [this](int c) { setTBSort(m_state.dataKeys.value(c)); };
    m_baslik->menuIstendi = [this](int c, QPoint) { getPopupMenuItems(c); };
    m_baslik->okAcisi = [](int) { return 90; };
    connect(m_gorunum, &QTreeView::clicked, this, [this](const QModelIndex &i) {
        // The number sits in column 0, whichever cell was clicked. A group title has none, so
        // clicking it calls nothing.
        const QVariant r = i.siblingAtColumn(0).data(SatirRolu);
        if (r.isValid() && onTap)
            onTap(m_gosterilenSatirlar.value(r.toInt()));
    });
    kok->addWidget(m_gorunum, 1);
    // This first build runs before the caller can fill columnWidths; widths set later take effect
    // at the next getTable().
    getTable();
}

void KwTable::setItems(QList<QVariantMap> items)
{
    m_state.setItems(std::move(items));
    getTable();
}

// Adds one title row per group under ust, or at the top level when ust is null, and goes down
// until a group has no subgroups; only there are data rows added. The positions in wItems index
// rows, so rows must be the same getItems() list the groups were made from.
void KwTable::gruplariEkle(
    QStandardItem *ust, const QList<KwTableState::GroupItemModel> &gruplar, const QList<QVariantMap> &rows)
{
    for (const auto &g : gruplar) {
        auto *baslik = new QStandardItem(g.wKey + QStringLiteral("  ") + m_state.grupSonu(g));
        QFont kalin = baslik->font();
        kalin.setBold(true);
        baslik->setFont(kalin);
        QList<QStandardItem *> satir { baslik };
        if (ust)
            ust->appendRow(satir);
        else
            m_model->appendRow(satir);
        if (!g.altGruplar.isEmpty()) {
            gruplariEkle(baslik, g.altGruplar, rows);
            continue;
        }
        for (int p : g.wItems) {
            QList<QStandardItem *> hucreler;
            for (int c = 0; c < m_state.dataKeys.size(); ++c) {
                auto *h = new QStandardItem(m_state.hucreMetni(rows.at(p), c));
                h->setBackground(Qt::white);
                hucreler << h;
            }
            // The size before the append is the index the row is about to get, so these two lines
            // must stay in this order.
            hucreler.first()->setData(int(m_gosterilenSatirlar.size()), SatirRolu);
            m_gosterilenSatirlar.append(rows.at(p));
            baslik->appendRow(hucreler);
        }
    }
}

// Rebuilds headers, rows and column widths from the state. Items of the old model are deleted by
// clear(), so no QStandardItem pointer may be kept across a call.
void KwTable::getTable()
{
    m_model->clear();
    m_gosterilenSatirlar.clear();
    // clear() drops the header labels too, so they are set again each time.
    m_model->setHorizontalHeaderLabels(m_state.headers);
    for (int c = 0; c < m_state.headers.size(); ++c)
        m_model->setHeaderData(c, Qt::Horizontal, m_state.headers.at(c), Qt::ToolTipRole);
    const QList<QVariantMap> rows = m_state.getItems();
    const bool gruplu = !m_state.getGroupKeys().isEmpty();
    m_gorunum->setRootIsDecorated(gruplu);
    if (gruplu) {
        gruplariEkle(nullptr, m_state.createGroupTItems(), rows);
        // Titles are a single cell; spanning lets the text of the top-level ones run across the
        // columns.
        for (int i = 0; i < m_model->rowCount(); ++i)
            m_gorunum->setFirstColumnSpanned(i, {}, true);
    } else {
        for (const QVariantMap &r : rows) {
            QList<QStandardItem *> hucreler;
            for (int c = 0; c < m_state.dataKeys.size(); ++c) {
                auto *h = new QStandardItem(m_state.hucreMetni(r, c));
                h->setBackground(Qt::white);
                hucreler << h;
            }
            if (!hucreler.isEmpty())
                hucreler.first()->setData(int(m_gosterilenSatirlar.size()), SatirRolu);
            m_gosterilenSatirlar.append(r);
            m_model->appendRow(hucreler);
        }
    }
    // A width in columnWidths wins; other columns fit their contents, which is why this runs after
    // the rows are in.
    for (int c = 0; c < m_state.headers.size(); ++c) {
        if (columnWidths.contains(c))
            m_baslik->resizeSection(c, int(columnWidths.value(c)));
        else
            m_gorunum->resizeColumnToContents(c);
    }
}

void KwTable::setTBSort(const QString &dataKey)
{
    m_state.setTBSort(dataKey);
    getTable();
}

// Builds the column's menu: one box for grouping, then one for each distinct text among the rows
// now shown. The texts are collected once, on opening, so ticking a box rebuilds the table but not
// the open menu. The menu deletes itself on closing, so the returned pointer must not be kept.
QMenu *KwTable::getPopupMenuItems(int c)
{
    if (c < 0 || c >= m_state.dataKeys.size())
        return nullptr;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("sutunMenusu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString key = m_state.dataKeys.at(c);

    auto ekle = [menu](QCheckBox *k) {
        // A check box inside a widget action can be ticked without closing the menu, so several
        // texts can be picked in one go.
        auto *wa = new QWidgetAction(menu);
        wa->setDefaultWidget(k);
        menu->addAction(wa);
    };
    auto *grup = new QCheckBox(Static::getLangData(QStringLiteral("Grup")) + QLatin1Char('\n')
            + Static::getLangData(QStringLiteral("Grup için seçin")),
        menu);
    grup->setObjectName(QStringLiteral("grupSecimi"));
    grup->setStyleSheet(
        QStringLiteral("QCheckBox { background: #%1; color: white; padding: 4px; }").arg(Static::color));
    grup->setChecked(m_state.getGroupKeys().contains(KwTableState::anahtar(key)));
    connect(grup, &QCheckBox::toggled, this, [this, key](bool secili) {
        m_state.setGroupKey(key, secili);
        getTable();
    });
    ekle(grup);
    for (const QString &metin : m_state.getTElements(c)) {
        auto *k = new QCheckBox(metin, menu);
        k->setObjectName(QStringLiteral("filtreSecimi"));
        // Set before connect(), so showing the present state does not count as a tick and add the
        // text to the filter twice.
        k->setChecked(m_state.filtreSecili(c, metin));
        connect(k, &QCheckBox::toggled, this, [this, key, metin](bool secili) {
            m_state.setTBItemsFilter(key, secili, metin);
            getTable();
        });
        ekle(k);
    }
    menu->popup(m_baslik->menuNoktasi(c));
    return menu;
}

// A QCoro task starts running when called, so the button's handler can drop the returned task
// without awaiting it.
QCoro::Task<void> KwTable::excelAl()
{
    co_await m_state.setExcel();
}

QCoro::Task<void> KwTable::pdfAl()
{
    co_await m_state.setPDF();
}
