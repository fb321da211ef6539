#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// The user's page records over M_PAGE: one row whose PAGES_JSON holds them all.
class BllSayfa : public BaseRepository
{
public:
    BllSayfa() : BaseRepository(QStringLiteral("M_PAGE")) { }

    QCoro::Task<void> syncYetki(bool showLoading = false);
};
