#pragma once

#include "KavHttp.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

// The customer links of the ERP salesman a user is linked to.
class PlasiyerBazliMusterilerPageState
{
public:
    explicit PlasiyerBazliMusterilerPageState(const QVariantMap &personel);

    // An answer without a list keeps the rows shown.
    QCoro::Task<void> tanimliMusterilerMetod();
    // One add per picked customer, in order, each awaited; then one load. Nothing for none,
    // nor without a salesman.
    QCoro::Task<void> musterileriEkle(QVariantList secilenler);
    QCoro::Task<void> tanimliMusteriSil(qint64 id);

    QString salesmanRef() const { return m_salesmanRef; }
    // Links are added only for a user linked to an ERP salesman; none go under "-1".
    bool plasiyerVar() const { return m_salesmanRef.toLongLong() > 0; }
    QList<QVariantMap> satirlar;

private:
    QString m_salesmanRef;
    KavHttp m_http;
};
