#pragma once

#include "BaseRepository.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// The service addresses (M_SERVICE_INFO) and the choice of one at login.
class BllServisBilgisi : public BaseRepository
{
public:
    // Shows the entries and yields the tapped entry's Adres, or nothing when closed.
    using AdresSecici = std::function<QCoro::Task<std::optional<QString>>(QList<QVariantMap>)>;

    BllServisBilgisi();

    QCoro::Task<std::optional<QVariantMap>> showServisAdresSecimAlert(QList<QVariantMap> entries, AdresSecici secici);
};
