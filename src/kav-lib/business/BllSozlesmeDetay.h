#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllSozlesmeDetay : public BaseRepository
{
public:
    BllSozlesmeDetay() : BaseRepository(QStringLiteral("M_SOZLESME_DETAY")) { }

    QCoro::Task<void> syncSozlesmeDetay(bool showLoading = false);
};
