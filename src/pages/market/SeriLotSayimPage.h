#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QStaticText>
#include <QStyledItemDelegate>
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
    QIcon m_silIkonu;
    QFont m_kalin;
};

// Draws the text of a cell line by line from lines laid out once per text, font and width:
// the view paints every row in sight again at each scan, and shaping and cutting the same
// lines anew each time was most of a scan's cost.
class SayilanSeriLotCizici : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    struct Anahtar
    {
        QString metin;
        QFont font;
        int genislik;
        Qt::TextElideMode kesme;
        bool operator==(const Anahtar &o) const = default;
        friend size_t qHash(const Anahtar &a, size_t tohum = 0)
        {
            return qHashMulti(tohum, a.metin, a.font, a.genislik, int(a.kesme));
        }
    };
    struct Satirlar
    {
        QList<QStaticText> satirlar;
        int genislik = 0; // the widest line's
    };
    const Satirlar &satirlar(const Anahtar &anahtar) const;

    mutable QHash<Anahtar, Satirlar> m_hazir;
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
