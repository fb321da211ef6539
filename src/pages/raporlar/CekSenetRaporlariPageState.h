#pragma once

#include "KwCell.h"
#include "RaporlarBack.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

// The cheques and bills of a date range, kind and state.
class CekSenetRaporlariPageState
{
public:
    explicit CekSenetRaporlariPageState(const QDateTime &acilis = QDateTime::currentDateTime());

    // tarih1 30 days before the opening moment, tarih2 365 days after it, turID and durumID -1.
    static QVariantMap ilkFiltre(const QDateTime &acilis);
    static KwCells sutunlar();

    // The rows of the answer replace the grid's; false when it carried none (they stay).
    QCoro::Task<bool> getCekSenetRaporlari(QString aranan);
    QString hataNedeni; // the service's text of the last refused run

    RaporlarBack back;
    QVariantMap filtre;
    QList<QVariantMap> satirlar;
};
