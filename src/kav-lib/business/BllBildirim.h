#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllBildirim : public BaseRepository
{
public:
    BllBildirim() : BaseRepository(QStringLiteral("M_BILDIRIM")) { }

    QCoro::Task<void> syncBildirimSablonlari(bool showLoading = false);
};
