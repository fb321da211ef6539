#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllSistemAyarlari : public BaseRepository
{
public:
    BllSistemAyarlari() : BaseRepository(QStringLiteral("M_SETTINGS_SISTEM")) { }

    QCoro::Task<void> syncSistemAyarlari(bool showLoading = false);
};
