#pragma once

#include "M_BANK_ACC.h"

#include <QVariantMap>
#include <optional>

// One payment of a retail sale, handed to the fiscal register's print step.
struct OdemeListesi
{
    qint64 ISLEM_TIPI = 1;
    qint64 TAHSILAT_ODEME_TIP = 1;
    M_BANK_ACC BANKA_HESAP; // a record with its defaults for cash
    double VERILEN_TUTAR = 0.0;
    std::optional<qint64> KASA_ID;

    QVariantMap toJson() const;
};
