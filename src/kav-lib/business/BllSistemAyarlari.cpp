#include "BllSistemAyarlari.h"

QCoro::Task<void> BllSistemAyarlari::syncSistemAyarlari(bool) { co_return; }
