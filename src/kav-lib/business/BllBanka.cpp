#include "BllBanka.h"

QCoro::Task<void> BllBanka::syncBanka(bool) { co_return; }
