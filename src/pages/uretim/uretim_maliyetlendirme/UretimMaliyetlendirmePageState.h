#pragma once

#include "KavHttp.h"
#include "KwDialogs.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

// The production input slips of a date range, filtered by whether they carry an amount,
// and the service's costing of the listed ones in one request. Nothing is kept locally.
class UretimMaliyetlendirmePageState : public QObject
{
    Q_OBJECT
public:
    explicit UretimMaliyetlendirmePageState(QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    QDateTime ilkTarih;
    QDateTime sonTarih;
    // -1 all, 1 without an amount, 2 with one
    qint64 fiyatFiltresi = 1;
    QVariantList fiyatSecenekleri;
    QList<QVariantMap> fisler;
    QString aramaMetni;

    void initState();
    QCoro::Task<void> uretimdenGirisFisleriMetod();
    QCoro::Task<void> filtreSec(qint64 id);
    // ilk: the first date, else the last.
    QCoro::Task<void> tarihSec(bool ilk);
    bool boslukKontrol();
    QCoro::Task<void> uretimMaliyetlendirme();

    static QList<QVariantMap> suz(const QList<QVariantMap> &fisler, qint64 filtre);
    // The stokFisIdList field: the slips' LOGICALREFs as a JSON array of integers.
    static QString fisIdListesi(const QList<QVariantMap> &fisler);

Q_SIGNALS:
    void degisti();
    void kapat();

private:
    bool m_calisiyor = false;
    KavHttp m_http;
    KwDialogs m_dialogs;
};
