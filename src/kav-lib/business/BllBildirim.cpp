#include "BllBildirim.h"

QCoro::Task<void> BllBildirim::syncBildirimSablonlari(bool) { co_return; }
