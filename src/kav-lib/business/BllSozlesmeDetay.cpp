#include "BllSozlesmeDetay.h"

QCoro::Task<void> BllSozlesmeDetay::syncSozlesmeDetay(bool) { co_return; }
