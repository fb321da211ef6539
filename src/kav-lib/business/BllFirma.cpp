#include "BllFirma.h"

QCoro::Task<void> BllFirma::syncFirma(bool) { co_return; }
void BllFirma::firmaBilgileriAyarla() { }
QCoro::Task<IslemSonucu> BllFirma::getServiceVersion() { co_return IslemSonucu(); }
