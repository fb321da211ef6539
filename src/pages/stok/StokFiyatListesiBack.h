#pragma once

#include "BllStokFiyat.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

// The last sale and purchase prices of an item as the ERP recorded them, with the
// discount given on each, in the tabs the user's rights allow.
class StokFiyatListesiBack : public QObject
{
    Q_OBJECT
public:
    StokFiyatListesiBack(QString urunAdi, qint64 stokId, qint64 cariId, QObject *parent = nullptr);

    struct Sekme
    {
        QString baslik;
        QList<QVariantMap> satirlar; // sorted and cut
    };

    // The figures of one row: list price P and net unit price n in the line's currency,
    // net unit price u in local currency, discount d in percent, rate r.
    struct Degerler
    {
        double r = 1, P = 0, u = 0, n = 0, d = 0;
    };

    void setBaglam(QWidget *baglam) { m_baglam = baglam; }
    QCoro::Task<void> satisAlisFiyatlariGetir();
    // Newest first (a row without a date counts as now), the first `limit` rows.
    static QList<QVariantMap> generateListView(
        const QVariantList &satirlar, int limit, const QDateTime &simdi = QDateTime::currentDateTime());
    static int limit();
    static Degerler hesapla(const QVariantMap &satir);
    // The texts of a row, top to bottom as the list shows them.
    static QStringList satirMetinleri(const QVariantMap &satir);
    // Pushes the item's detail when it is held locally.
    QCoro::Task<void> urunDetayAc();

    const QString &urunAdi() const { return m_urunAdi; }
    const QList<Sekme> &sekmeler() const { return m_sekmeler; }
    bool istendi() const { return m_istendi; }

Q_SIGNALS:
    void degisti();

private:
    QString m_urunAdi;
    qint64 m_stokId;
    qint64 m_cariId;
    QPointer<QWidget> m_baglam;
    QVariantMap m_cevap;
    QList<Sekme> m_sekmeler;
    bool m_istendi = false;
};
