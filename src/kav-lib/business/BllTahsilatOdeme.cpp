#include "BllTahsilatOdeme.h"

QCoro::Task<void> BllTahsilatOdeme::tahsilatOdemeGonder() { co_return; }
