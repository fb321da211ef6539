#pragma once

#include "KwCell.h"
#include "belge_listesi/BelgeListesiBack.h"

#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

class QWidget;

// The ERP's material slips of the other kinds (scrap, consumption, production input, opening,
// warehouse, count surplus and shortage) over a period. Nothing is stored locally.
class DigerMalzemeFisleriListesiPageState : public QObject
{
    Q_OBJECT
public:
    explicit DigerMalzemeFisleriListesiPageState(QObject *parent = nullptr);

    // Both start as the moment the screen opened; the drawer moves them to whole days.
    QDateTime baslangic;
    QDateTime bitis;
    // Taken by the next fetch only: the search bar's submit does not fetch.
    QString aranan;

    const QList<QVariantMap> &satirlar() const { return m_satirlar; }
    const QList<int> &trKodlari() const { return m_trKodlari; }

    // Replaces the rows with the service's answer for the current search, dates and codes.
    QCoro::Task<void> logoStokFisListesiMetod();
    void baslangicSec(const QDate &gun);
    void bitisSec(const QDate &gun);

    QCoro::Task<void> satirAc(QWidget *context, QVariantMap satir);
    QCoro::Task<void> yeniFis(QWidget *context);

    // The name of the kind; empty for a code that is none of the listed kinds.
    static QString turAdi(const QVariant &trCode);
    static bool fisOlusturabilir();
    static KwCells sutunlar();

Q_SIGNALS:
    void degisti();

private:
    BelgeListesiBack m_back;
    QList<QVariantMap> m_satirlar;
    QList<int> m_trKodlari;
    int m_istek = 0;
};
