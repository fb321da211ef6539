#pragma once

#include <QAbstractListModel>
#include <QPointer>

class StokListeBack;

// One row per shown product, for the list and for the grid alike. It reads the back's
// products and picked entries and is reset whenever the back changes.
class StokListeModeli : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Rol {
        UrunRol = Qt::UserRole + 1, // the product row
        KodRol,
        BirimSayisiRol,
        RozetRol,   // whole-number part of the first picked quantity, none when not picked
        MiktarRol,  // the first picked quantity, 0 when not picked
        CikisRol,   // CIKIS of the first unit row, formatted
        KalanRol,   // KALAN likewise; none for users who may not see it
        Ad3Rol,
        IsaretRol,  // marks before the name: "takip1", "takip2", "varyant"
        ResimRol,   // the picture's address on the service
    };

    explicit StokListeModeli(StokListeBack *back, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    static bool kalanGizli();

private:
    QPointer<StokListeBack> m_back;
    // Read again at each reset: the rights document is parsed from the store.
    bool m_kalanGizli = false;
};
