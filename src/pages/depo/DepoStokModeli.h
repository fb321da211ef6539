#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <QList>
#include <QVariantMap>

// The rows of a warehouse's stock for the list view: NAME, then CODE and the quantity with
// its unit under it, beside the placeholder picture.
class DepoStokModeli : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit DepoStokModeli(QObject *parent = nullptr);

    void setSatirlar(QList<QVariantMap> satirlar);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<QVariantMap> m_satirlar;
    QIcon m_resim;
};
