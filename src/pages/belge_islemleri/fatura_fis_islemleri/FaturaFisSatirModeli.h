#pragma once

#include "M_ORDER_LINE.h"

#include <QAbstractListModel>
#include <QVariantMap>

// The entry screen's line cards: one row per line, drawn as rich text by the view. In edit
// mode an ordinary line's quantity is editable in place; a gift line shows nothing.
class FaturaFisSatirModeli : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Rol { kartRolu = Qt::UserRole + 1, hediyeRolu, pkRolu };

    // What a card shows beyond the line itself.
    struct Gorunum
    {
        bool fiyatGor = true;
        int kdvDahilGorunum = 0;
        bool duzenlemeModu = false;
        bool okutmaMiktariGoster = false;
        QVariantMap secilenDoviz;
        QVariantMap yerelDoviz;
    };

    using QAbstractListModel::QAbstractListModel;

    void ayarla(const QList<M_ORDER_LINE> &satirlar, const Gorunum &g);
    const M_ORDER_LINE &satir(int i) const { return m_satirlar.at(i); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The card of one line as HTML.
    static QString kart(const M_ORDER_LINE &satir, const Gorunum &g);

Q_SIGNALS:
    // A quantity above 0 typed in place.
    void miktarYazildi(int satir, double miktar);

private:
    QList<M_ORDER_LINE> m_satirlar;
    QStringList m_kartlar;
    Gorunum m_g;
};
