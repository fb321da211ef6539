#include "BllSlsman.h"

QCoro::Task<void> BllSlsman::syncSatisElemanlari(bool) { co_return; }
