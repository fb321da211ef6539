#include "BllYaziciTasarimi.h"

QCoro::Task<void> BllYaziciTasarimi::syncYaziciTasarimi(bool) { co_return; }
