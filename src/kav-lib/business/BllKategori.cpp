#include "BllKategori.h"

QCoro::Task<void> BllKategori::syncKategori(bool) { co_return; }
