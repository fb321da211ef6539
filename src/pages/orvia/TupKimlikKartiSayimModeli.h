#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QStyledItemDelegate>
#include <QVariantMap>

// The rows of a cylinder count for a list view, which lays out and paints only the rows in
// sight: a scan adds one row whatever the count's length. Either the count's lines or the
// cylinders the service records at the place.
class TupKimlikKartiSayimModeli : public QAbstractListModel
{
    Q_OBJECT
public:
    enum class Tur { Satir, Beklenen };
    enum Rol {
        SeriRol = Qt::UserRole + 1, // the serial (SPECODE2 of a line, SERI_NO of a recorded cylinder)
        YerRol,                     // a line's place text (LINEEXP)
        RenkRol,                    // a line's status colour
        IkonRol,                    // a line's status glyph
        SatirRol,                   // the whole row
    };

    explicit TupKimlikKartiSayimModeli(Tur tur, QObject *parent = nullptr);

    Tur tur() const { return m_tur; }
    // Every row anew (the rows are shared, not copied).
    void yenile(const QList<QVariantMap> &satirlar);
    // One row added at the end; the rows before stay as they are.
    void sonaEkle(const QVariantMap &satir);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    Tur m_tur;
    QList<QVariantMap> m_satirlar;
};

// Paints a row of the model as the count screen shows it: a line with its status mark, name
// in the status colour, serial, place and the delete mark at the right; a recorded cylinder
// with its name over its serial. A press on the delete mark asks for the line's removal.
class TupKimlikKartiSayimCizici : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The place mark is a person at a customer count, a lorry at a warehouse count.
    TupKimlikKartiSayimCizici(bool musteriSayimi, QObject *parent = nullptr);

    // The delete mark of a row drawn in `satir`.
    static QRect silAlani(const QRect &satir);

    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override;
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override;
    bool editorEvent(QEvent *e, QAbstractItemModel *m, const QStyleOptionViewItem &o, const QModelIndex &i) override;

Q_SIGNALS:
    void silIstendi(const QVariantMap &satir);

private:
    bool m_musteriSayimi;
};
