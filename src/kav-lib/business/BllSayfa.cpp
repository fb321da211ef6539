#include "BllSayfa.h"

QCoro::Task<void> BllSayfa::syncYetki(bool) { co_return; }
