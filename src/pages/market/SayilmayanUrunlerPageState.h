#pragma once

#include "BllDepo.h"
#include "KavHttp.h"
#include "KwListeParcalari.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

class QWidget;

// The rows of one product code of the answer.
struct SayilmayanUrunGrubu
{
    QString kod;
    QString ad;
    double toplamEldeki = 0; // TOTAL_ONHAND
    double toplamMiktar = 0; // TOTAL_AMOUNT
    QList<QVariantMap> detaylar;
};

// The products not counted in a period, grouped by code, and the count of one of them.
class SayilmayanUrunlerPageState : public QObject
{
    Q_OBJECT
public:
    explicit SayilmayanUrunlerPageState(
        QWidget *baglam, QDateTime simdi = QDateTime::currentDateTime(), QObject *parent = nullptr);

    QString aramaMetni;
    QDateTime tarih1;
    QDateTime tarih2;
    qint64 depoNr = -1;
    const qint64 tersIslem = 0;
    QList<SayilmayanUrunGrubu> gruplar;
    QVariantList depolar;
    // The newest load brought no list: `gruplar` are the ones from before; `hataNedeni` is
    // the service's text, when it sent one.
    bool yuklemeHatasi = false;
    QString hataNedeni;

    void ac();
    QCoro::Task<void> sayilmayanUrunleriGetir();
    void depolariGetir();
    // The counting page for the row's product, its warehouse preselected.
    QCoro::Task<void> sayimIslemi(QVariantMap satir);

    // One group per CODE in the order of each code's first row; the stock and amount texts
    // summed as the fields read them, an absent one as 0.
    static QList<SayilmayanUrunGrubu> grupla(const QVariantList &satirlar);

Q_SIGNALS:
    void degisti();

private:
    QWidget *m_baglam;
    KavHttp m_http;
    BllDepo m_depo;
    KwListeParcalari::YuklemeSirasi m_yuklemeler;
};

// Product groups at the top, their warehouse lines under them. Column 0 holds the title
// (the group's code and name, or the warehouse), column 1 the stock, column 2 the "Say"
// command of a line.
class SayilmayanUrunlerModeli : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Rol { AltBaslikRolu = Qt::UserRole + 1, SatirRolu };
    enum Sutun { Baslik, Eldeki, Say, SutunSayisi };

    explicit SayilmayanUrunlerModeli(QObject *parent = nullptr);

    void setGruplar(QList<SayilmayanUrunGrubu> gruplar);
    const QList<SayilmayanUrunGrubu> &gruplar() const { return m_gruplar; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<SayilmayanUrunGrubu> m_gruplar;
};
