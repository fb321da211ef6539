/*
 * Serves the grid's rows to Qt views in two shapes, flat and grouped, from one shared state
 * object. The table model formats cells on request; the proxy lays the state's list of shown
 * positions over it, and the group model keeps a tree whose leaves take their cells from the same
 * table model. Rows and shown positions are read live from the state but the visible columns are a
 * copy, so a change in the state has to be followed by yenile(). Its reset makes the other two
 * drop what they derived from old positions; the tree then stays empty until setGroups().
 */
#include "KwAdvancedTableModel.h"

#include "KwAdvancedTableCell.h"

KwAdvancedTableModel::KwAdvancedTableModel(KwAdvancedTableState *state, QObject *parent)
    : QAbstractTableModel(parent)
    , m_state(state)
{
    m_sutunlar = m_state->aktifSutunlar();
}

void KwAdvancedTableModel::yenile()
{
    beginResetModel();
    m_sutunlar = m_state->aktifSutunlar();
    endResetModel();
}

int KwAdvancedTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_state->dataSource().size());
}

int KwAdvancedTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sutunlar.size());
}

QVariant KwAdvancedTableModel::data(const QModelIndex &index, int role) const
{
    // Rejects foreign, out-of-range and child indexes before the row and column are used to read
    // the lists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariantMap &row = m_state->dataSource().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return KwAdvancedTableCell::build(*m_sutunlar.at(index.column()), row);
    case Qt::BackgroundRole:
        // A row without a colour of its own gives an invalid value, which the proxy and the group
        // model take as the sign to paint their stripe.
        if (rowColor)
            if (const auto c = rowColor(row))
                return *c;
        return {};
    case Qt::FontRole:
        if (rowTextStyle)
            if (const auto f = rowTextStyle(row))
                return *f;
        return {};
    // Asked through the proxy or the group model, this still gives the position in dataSource, not
    // the position on screen.
    case SatirRolu:
        return index.row();
    default:
        return {};
    }
}

QVariant KwAdvancedTableModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section < 0 || section >= m_sutunlar.size())
        return QAbstractTableModel::headerData(section, o, role);
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_sutunlar.at(section)->header;
    return {};
}

KwAdvancedTableProxy::KwAdvancedTableProxy(KwAdvancedTableState *state, QObject *parent)
    : QAbstractProxyModel(parent)
    , m_state(state)
{
}

void KwAdvancedTableProxy::setSourceModel(QAbstractItemModel *source)
{
    beginResetModel();
    // Without this, a replaced source would go on resetting the proxy.
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    m_ters.clear();
    if (source) {
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(source, &QAbstractItemModel::modelReset, this, [this] {
            // Cleared before the reset ends, because views may map indexes as soon as they hear of
            // it and would get old positions.
            m_ters.clear();
            endResetModel();
        });
        connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    }
    endResetModel();
}

QModelIndex KwAdvancedTableProxy::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

int KwAdvancedTableProxy::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : int(m_state->gosterilenler().size());
}

int KwAdvancedTableProxy::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

QModelIndex KwAdvancedTableProxy::mapToSource(const QModelIndex &proxy) const
{
    if (!proxy.isValid() || !sourceModel())
        return {};
    // Only the row is translated; columns have the same numbers on both sides.
    return sourceModel()->index(m_state->gosterilenler().at(proxy.row()), proxy.column());
}

QModelIndex KwAdvancedTableProxy::mapFromSource(const QModelIndex &source) const
{
    if (!source.isValid())
        return {};
    // Inverts the shown list once, so later lookups need no search. With 4 source rows and {1, 3}
    // shown, m_ters becomes {-1, 0, -1, 1}: source row 3 maps to shown row 1, and source row 0,
    // filtered out, to an invalid index.
    if (m_ters.isEmpty() && !m_state->dataSource().isEmpty()) {
        m_ters.fill(-1, m_state->dataSource().size());
        const QList<int> &g = m_state->gosterilenler();
        for (int i = 0; i < g.size(); ++i)
            m_ters[g.at(i)] = i;
    }
    const int r = m_ters.value(source.row(), -1);
    return r < 0 ? QModelIndex() : index(r, source.column());
}

QColor KwAdvancedTableProxy::cizgiRengi(int satir)
{
    return satir % 2 == 0 ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white);
}

QVariant KwAdvancedTableProxy::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The base class fetches the value through mapToSource(). The stripe goes by the proxy's row,
    // so shades keep alternating when rows between are filtered out.
    const QVariant v = QAbstractProxyModel::data(index, role);
    if (role == Qt::BackgroundRole && !v.isValid())
        return cizgiRengi(index.row());
    return v;
}

KwGroupModel::KwGroupModel(KwAdvancedTableModel *kaynak, QObject *parent)
    : QAbstractItemModel(parent)
    , m_kaynak(kaynak)
{
    // Leaves hold source row numbers, which mean nothing after the source resets, so the whole
    // tree is dropped with it.
    connect(kaynak, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(kaynak, &QAbstractItemModel::modelReset, this, [this] {
        m_dugumler.clear();
        m_kokler.clear();
        endResetModel();
    });
}

QString KwGroupModel::grupBasligi(const GroupItemModel &g)
{
    if (g.column && g.column->customGroupWidget && g.column->customGroupWidget->builder)
        return g.column->customGroupWidget->builder(g);
    return (g.column ? g.column->header : QString()) + QStringLiteral(" : ") + g.key;
}

// Adds a group and, depth first, all that lies under it. Nodes sit in one flat vector and refer to
// each other by position, since push_back may move them in memory.
void KwGroupModel::ekle(const GroupItemModel &g, int ust)
{
    const int no = int(m_dugumler.size());
    Dugum d;
    d.ust = ust;
    d.baslik = grupBasligi(g) + QStringLiteral("    # ") + QString::number(g.count);
    // The group is copied only when its column has a colour function or actions; for other group
    // rows grup() returns null.
    if (g.column && g.column->customGroupWidget
        && (g.column->customGroupWidget->color || !g.column->customGroupWidget->actions.isEmpty()))
        d.grup = std::make_shared<const GroupItemModel>(g);
    // This reference may point into m_dugumler, so it must not be used after the push_back below.
    QList<int> &kardesler = ust < 0 ? m_kokler : m_dugumler[ust].cocuklar;
    d.sira = int(kardesler.size());
    kardesler.append(no);
    m_dugumler.push_back(std::move(d));
    // A group with subgroups adds no leaves itself: its rows come up again under the innermost
    // groups.
    if (!g.children.isEmpty()) {
        for (const GroupItemModel &c : g.children)
            ekle(c, no);
        return;
    }
    m_dugumler[no].cocuklar.reserve(g.rows.size());
    for (int satir : g.rows) {
        Dugum y;
        y.ust = no;
        y.sira = int(m_dugumler[no].cocuklar.size());
        y.satir = satir;
        m_dugumler[no].cocuklar.append(int(m_dugumler.size()));
        m_dugumler.push_back(std::move(y));
    }
}

void KwGroupModel::setGroups(const QList<GroupItemModel> &gruplar)
{
    beginResetModel();
    m_dugumler.clear();
    m_kokler.clear();
    size_t toplam = 0;
    for (const GroupItemModel &g : gruplar)
        toplam += size_t(g.count) + 1;
    // Only a size hint, with room for nested groups: one top group of 3 rows reserves (3 + 1) * 2
    // = 8 nodes, and two levels need at most 1 + 3 + 3 = 7.
    m_dugumler.reserve(toplam * 2);
    for (const GroupItemModel &g : gruplar)
        ekle(g, -1);
    endResetModel();
}

bool KwGroupModel::grupMu(const QModelIndex &i) const
{
    return i.isValid() && m_dugumler[i.internalId() - 1].satir < 0;
}

const GroupItemModel *KwGroupModel::grup(const QModelIndex &i) const
{
    return grupMu(i) ? m_dugumler[i.internalId() - 1].grup.get() : nullptr;
}

QModelIndex KwGroupModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= columnCount(parent))
        return {};
    const QList<int> &l = parent.isValid() ? m_dugumler[parent.internalId() - 1].cocuklar : m_kokler;
    if (row >= l.size())
        return {};
    // The internal id is the node's position plus one, so node 0 has id 1; each lookup by
    // internalId() subtracts it again.
    return createIndex(row, column, quintptr(l.at(row) + 1));
}

QModelIndex KwGroupModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    const int ust = m_dugumler[child.internalId() - 1].ust;
    if (ust < 0)
        return {};
    // The stored sira gives the parent's row without a search. Parents are in column 0, the one
    // column for which rowCount() reports children.
    return createIndex(m_dugumler[ust].sira, 0, quintptr(ust + 1));
}

int KwGroupModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_kokler.size());
    if (parent.column() != 0)
        return 0;
    return int(m_dugumler[parent.internalId() - 1].cocuklar.size());
}

int KwGroupModel::columnCount(const QModelIndex &) const
{
    // At least one column, so that group titles still have a place when no column is visible.
    return std::max(1, m_kaynak->columnCount());
}

QVariant KwGroupModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Dugum &d = m_dugumler[index.internalId() - 1];
    if (d.satir < 0) {
        if (index.column() != 0)
            return {};
        if (role == Qt::DisplayRole)
            return d.baslik;
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        // A kept group implies a column with a customGroupWidget, as ekle() checked both, so only
        // the colour function is tested here.
        if (role == Qt::ForegroundRole && d.grup && d.grup->column->customGroupWidget->color) {
            if (const auto renk = d.grup->column->customGroupWidget->color(*d.grup))
                return *renk;
        }
        return {};
    }
    // Needed when no column is visible: the tree still reports one column, the source none.
    if (index.column() >= m_kaynak->columnCount())
        return {};
    const QVariant v = m_kaynak->data(m_kaynak->index(d.satir, index.column()), role);
    // Striped by the position under the parent, so each innermost group starts with the grey
    // shade.
    if (role == Qt::BackgroundRole && !v.isValid())
        return KwAdvancedTableProxy::cizgiRengi(d.sira);
    return v;
}

QVariant KwGroupModel::headerData(int section, Qt::Orientation o, int role) const
{
    return m_kaynak->headerData(section, o, role);
}
