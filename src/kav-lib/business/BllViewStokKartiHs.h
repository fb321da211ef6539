#pragma once

#include "BaseRepository.h"

#include <QString>

// The quick-sale view VW_ITEMS_HS: VW_ITEMS with the general sales price valid when the
// view is created.
class BllViewStokKartiHs : public BaseRepository
{
public:
    BllViewStokKartiHs();

    void createStokKartiViewHizliSatis(bool drop, const QString &cariSpecode = QString());
};
