#pragma once

#include "KavHttp.h"

#include <QList>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

// The notification templates on the web service.
class BildirimYonetimiBack
{
public:
    // All templates; none when the answer carries no list.
    QCoro::Task<std::optional<QList<QVariantMap>>> getBildirimSablonlari();
    // True when the service stored it. Either way the user's local templates are then
    // downloaded again in the background.
    QCoro::Task<bool> bildirimSablonEkleGuncelle(QVariantMap sablon);
    QCoro::Task<bool> bildirimSablonSil(qint64 id);

    // The module of the CRM day-end mail template.
    static bool gunSonuSablonu(const QVariantMap &sablon);

private:
    static void yerelSablonlariYenile();

};
