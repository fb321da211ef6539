#pragma once

#include <QAbstractTableModel>
#include <QVariantList>

// The lines of an ERP order with their price, discounts, cost and profit, one row each.
class BelgeDetaySistemModeli : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Sutun {
        Durum,
        Malzeme,
        Miktar,
        TanimliSatis,
        BirimFiyat,
        NetBirimFiyat,
        Kdv,
        IndirimToplam,
        OrtIndirim,
        Indirimler,
        SatisToplam,
        MaliyetToplam,
        Kar,
        KarToplam,
        SatirAciklama,
        TeslimTarihi,
        SutunSayisi
    };

    explicit BelgeDetaySistemModeli(QObject *parent = nullptr);

    void setSatirlar(const QVariantList &satirlar);
    QVariantMap satir(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of one cell, as shown.
    static QString hucre(const QVariantMap &satir, int sutun);

private:
    QVariantList m_satirlar;
};
