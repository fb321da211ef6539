#include "BllViewSiparisBaslik.h"

void BllViewSiparisBaslik::createOrderFicheView(bool) { }
