#pragma once

#include "BllSevkAdresleri.h"
#include "KwDialogs.h"
#include "musteri_detay/MusteriDetayBack.h"

#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class KwSearchBar;
class QLabel;
class QStandardItemModel;
class QTableView;

// A customer's active shipping addresses with a name search: managed from the customer
// detail (mode 1), picked by document entry (mode 2, the tapped row is the result).
class MusteriSevkAdresleriPage : public QWidget
{
    Q_OBJECT
public:
    MusteriSevkAdresleriPage(QVariantMap cari, int mod, QWidget *parent = nullptr);

    // Reads the rows with the search bar's text and shows them.
    void getSevkAdresleri();
    // Opens the form for the row, or for a new address; reads the rows again after it.
    QCoro::Task<void> sevkAdresiEkleGuncelle(std::optional<QVariantMap> satir);
    void satirTiklandi(int satir);
    QCoro::Task<void> haritaAc(int satir);

    const QList<QVariantMap> &satirlar() const { return m_satirlar; }
    QTableView *liste() const { return m_liste; }

private:
    QVariantMap m_cari;
    int m_mod;
    BllSevkAdresleri m_bll;
    MusteriDetayBack m_detayBack;
    KwDialogs m_dialogs;
    KwSearchBar *m_arama;
    QTableView *m_liste;
    QStandardItemModel *m_model;
    QLabel *m_durum;
    QList<QVariantMap> m_satirlar;
};
