#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllLog : public BaseRepository
{
public:
    BllLog() : BaseRepository(QStringLiteral("M_LOG")) { }

    static void logError(const QString &metin);
    QCoro::Task<void> logKayitlariniGonder();
};
