#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// Banks over M_BANK; the download also refills the POS accounts of M_BANK_ACC.
class BllBanka : public BaseRepository
{
public:
    BllBanka() : BaseRepository(QStringLiteral("M_BANK")) { }

    // Banks and POS accounts are replaced together or not at all.
    QCoro::Task<void> syncBanka(bool showLoading = false);
};
