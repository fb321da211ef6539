#include "BllStokKartiHs.h"

QCoro::Task<void> BllStokKartiHs::tempStokListesiOlustur(QObject *) { co_return; }
