#include "BllStokKarti.h"

QCoro::Task<void> BllStokKarti::stoKartiSunucudanGetir(QObject *, bool) { co_return; }
