#include "BllTupKimlikKarti.h"

QCoro::Task<void> BllTupKimlikKarti::syncTupKimlikKarti(QObject *, bool) { co_return; }
QCoro::Task<void> BllTupKimlikKarti::syncDegisimTupKimlikKartlari() { co_return; }
