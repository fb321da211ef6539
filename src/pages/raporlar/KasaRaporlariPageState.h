#pragma once

#include "RaporlarBack.h"

#include <QDateTime>
#include <QVariantMap>
#include <memory>
#include <qcoro/qcorotask.h>

class QWidget;

// The cash report: the balances of the cash boxes and their movements in a date range, for
// one cash box and one salesman or all (-1).
class KasaRaporlariPageState : public std::enable_shared_from_this<KasaRaporlariPageState>
{
public:
    KasaRaporlariPageState();

    // ARANAN, TARIH1, TARIH2 (the opening day), SATIS_PERSONELI and KASA (-1 all).
    static QVariantMap ilkFiltre(const QDateTime &acilis);

    // The balance cards and the movement grid; each keeps this state alive until its answer
    // has come, so a page closed meanwhile frees nothing that is still in use.
    QCoro::Task<QWidget *> bakiyeler();
    QCoro::Task<QWidget *> hareketler();
    // The search text is kept for the next fetch.
    void aramaYap(const QString &metin);

    RaporlarBack back;
    QVariantMap filtre;
};
