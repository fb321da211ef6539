#include "BllSbtTupHareket.h"

QCoro::Task<void> BllSbtTupHareket::syncTupHareketleri() { co_return; }
