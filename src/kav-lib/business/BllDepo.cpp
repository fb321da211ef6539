#include "BllDepo.h"

QCoro::Task<void> BllDepo::syncDepolar(bool) { co_return; }
