#pragma once

#include <QAbstractTableModel>
#include <QWidget>

class KwSearchBar;
class QLabel;
class QTableView;
class QToolButton;
class SeriLotSayimPageState;

// The counted serial/lot records: the quantity (editable for lots), the code with its
// product, warehouse and kind, and the delete column.
class SayilanSeriLotModeli : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Sutun { Miktar, Kayit, Sil, SutunSayisi };

    explicit SayilanSeriLotModeli(SeriLotSayimPageState *state, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    SeriLotSayimPageState *m_state;
};

// Serial and lot counting: type or scan a code; it is counted in the chosen warehouse.
class SeriLotSayimPage : public QWidget
{
    Q_OBJECT
public:
    explicit SeriLotSayimPage(QWidget *parent = nullptr);

    SeriLotSayimPageState *state() const { return m_state; }
    QTableView *liste() const { return m_liste; }

private:
    void ciz();

    SeriLotSayimPageState *m_state;
    SayilanSeriLotModeli *m_model;
    KwSearchBar *m_arama;
    QLabel *m_depoAdi;
    QToolButton *m_kamera;
    QTableView *m_liste;
};
