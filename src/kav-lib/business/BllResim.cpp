#include "BllResim.h"

QCoro::Task<void> BllResim::resimSync(QObject *, bool) { co_return; }
void BllResim::deleteCacheDir() { }
