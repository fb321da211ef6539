#pragma once

#include "KavHttp.h"
#include "KwDialogs.h"
#include "L_DRIVERS.h"

#include <QList>
#include <memory>
#include <qcoro/qcorotask.h>

class QWidget;

// The drivers of the service and the choice of at most three of them.
class DriverListPageState
{
public:
    static constexpr int enFazla = 3;

    // A failed or empty answer leaves the lists empty, without a message.
    QCoro::Task<void> getDrivers();
    void searchDrivers(const QString &metin);
    void selectDriver(QWidget *context, const L_DRIVERS &surucu);
    void toggleSelectAll();

    bool secili(const L_DRIVERS &surucu) const;
    QVariantList secilenlerJson() const;

    QList<L_DRIVERS> tumSurucular;
    QList<L_DRIVERS> filtreliSurucular;
    QList<L_DRIVERS> secilenSurucular;
    bool tumunuSec = false;

private:
    KwDialogs m_dialogs;
    // Gone with the page: an answer that comes after it was closed is dropped.
    std::shared_ptr<int> m_canli = std::make_shared<int>(0);
};
