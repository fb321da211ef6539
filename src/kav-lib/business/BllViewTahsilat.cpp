#include "BllViewTahsilat.h"

void BllViewTahsilat::createTahsilatView(bool) { }
