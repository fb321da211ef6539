#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllBanka : public BaseRepository
{
public:
    BllBanka() : BaseRepository(QStringLiteral("M_BANK")) { }

    QCoro::Task<void> syncBanka(bool showLoading = false);
};
