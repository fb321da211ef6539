#pragma once

#include "BaseRepository.h"

#include <QVariantMap>

// Bank accounts over M_BANK_ACC.
class BllBankaHesap : public BaseRepository
{
public:
    BllBankaHesap()
        : BaseRepository(QStringLiteral("M_BANK_ACC"))
    {
    }

    // The local accounts matching `entity` (at most LIST_AMOUNT) that the user's rights
    // allow; an empty YETKILI_BANKA_HESAPLARI allows every one.
    QList<QVariantMap> yetkiliBankaHesaplari(const QVariantMap &entity = {}) const;
};
