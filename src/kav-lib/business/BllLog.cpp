#include "BllLog.h"

void BllLog::logError(const QString &) { }
QCoro::Task<void> BllLog::logKayitlariniGonder() { co_return; }
