#include "BllClientGeoPos.h"

QCoro::Task<void> BllClientGeoPos::sunucuyaGonder() { co_return; }
