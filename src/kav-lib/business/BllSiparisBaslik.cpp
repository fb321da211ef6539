#include "BllSiparisBaslik.h"

QCoro::Task<void> BllSiparisBaslik::siparisGonder(bool) { co_return; }
