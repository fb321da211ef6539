#pragma once

#include "M_TALEP_FIS_HAREKET.h"
#include "TalepFisleriBack.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

// One demand line edited on its own copy: status, fulfilment type, fulfilment warehouse,
// customer, quantity and unit price; the check hands the changed line back.
class TalepFisKalemDetayPageState : public QObject
{
    Q_OBJECT
public:
    explicit TalepFisKalemDetayPageState(M_TALEP_FIS_HAREKET satir, QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    M_TALEP_FIS_HAREKET satir;
    QList<QVariantMap> depolar;
    std::optional<QVariantMap> cari;
    TalepFisleriBack back;

    // The warehouses and the line's customer card.
    void alanlariDoldur();
    void cariGetir();
    QCoro::Task<void> musteriSecModal();
    void durumSec(qint64 id);
    void karsilamaTuruSec(qint64 id);
    void depoSec(qint64 nr);
    // A good value of the number fields, which refuse junk and a negative number.
    void miktarYaz(double miktar);
    void fiyatYaz(double fiyat);
    // The line handed back: the chosen customer written in; none chosen keeps the old one.
    QVariantMap sonuc() const;

Q_SIGNALS:
    void degisti();
};
