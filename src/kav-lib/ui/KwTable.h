#pragma once

#include "KwTableState.h"

#include <QWidget>

class QMenu;
class QStandardItemModel;
class QTreeView;
class KwBaslikCubugu;

// A small read-only table whose column menus group and filter the rows, with
// spreadsheet and PDF export of the cells shown.
class KwTable : public QWidget
{
    Q_OBJECT
public:
    KwTable(QStringList headers, QStringList dataKeys, QList<QVariantMap> items, QWidget *parent = nullptr);

    std::function<void(const QVariantMap &)> onTap;
    QMap<int, double> columnWidths;

    KwTableState &state() { return m_state; }
    QTreeView *gorunum() const { return m_gorunum; }
    QStandardItemModel *model() const { return m_model; }

    void setItems(QList<QVariantMap> items);
    void getTable();
    // The header menu of column c, open.
    QMenu *getPopupMenuItems(int c);
    void setTBSort(const QString &dataKey);

    QCoro::Task<void> excelAl();
    QCoro::Task<void> pdfAl();

private:
    void gruplariEkle(
        class QStandardItem *ust, const QList<KwTableState::GroupItemModel> &gruplar, const QList<QVariantMap> &rows);

    KwTableState m_state;
    QTreeView *m_gorunum;
    KwBaslikCubugu *m_baslik;
    QStandardItemModel *m_model;
    QList<QVariantMap> m_gosterilenSatirlar; // row of each item, by its RowRole number
};
