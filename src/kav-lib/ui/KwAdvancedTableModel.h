#pragma once

#include "KwAdvancedTableState.h"

#include <QAbstractProxyModel>
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <functional>
#include <optional>

// Every row of the grid under its visible columns; cells are formatted when asked for.
class KwAdvancedTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int SatirRolu = Qt::UserRole + 1; // the row's position in dataSource

    explicit KwAdvancedTableModel(KwAdvancedTableState *state, QObject *parent = nullptr);

    std::function<std::optional<QColor>(const QVariantMap &)> rowColor;
    std::function<std::optional<QFont>(const QVariantMap &)> rowTextStyle;

    // Rereads the rows and the visible columns.
    void yenile();
    const KwCells &sutunlar() const { return m_sutunlar; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    KwAdvancedTableState *m_state;
    KwCells m_sutunlar;
};

// The rows shown, in shown order, striped by their shown position.
class KwAdvancedTableProxy : public QAbstractProxyModel
{
    Q_OBJECT
public:
    explicit KwAdvancedTableProxy(KwAdvancedTableState *state, QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *source) override;
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &) const override { return {}; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex &proxy) const override;
    QModelIndex mapFromSource(const QModelIndex &source) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool hasChildren(const QModelIndex &parent) const override { return !parent.isValid() && rowCount() > 0; }

    static QColor cizgiRengi(int satir);

private:
    KwAdvancedTableState *m_state;
    mutable QList<int> m_ters; // source row -> shown row, built on first need
};

// The nested groups of the rows shown, their rows as leaves under the innermost groups.
class KwGroupModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit KwGroupModel(KwAdvancedTableModel *kaynak, QObject *parent = nullptr);

    void setGroups(const QList<GroupItemModel> &gruplar);
    static QString grupBasligi(const GroupItemModel &g);
    bool grupMu(const QModelIndex &i) const;
    // The group of a group row; null for a row of the grid.
    const GroupItemModel *grup(const QModelIndex &i) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    struct Dugum
    {
        int ust = -1; // parent node, -1 for the top
        int sira = 0; // position under the parent
        int satir = -1; // source row of a leaf, -1 for a group
        QString baslik;
        QList<int> cocuklar;
        std::shared_ptr<const GroupItemModel> grup;
    };
    void ekle(const GroupItemModel &g, int ust);

    KwAdvancedTableModel *m_kaynak;
    std::vector<Dugum> m_dugumler;
    QList<int> m_kokler;
};
