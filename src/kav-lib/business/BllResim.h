#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllResim : public BaseRepository
{
public:
    BllResim() : BaseRepository(QStringLiteral("M_IMAGE")) { }

    QCoro::Task<void> resimSync(QObject *context = nullptr, bool showLoading = false);
    void deleteCacheDir();
};
