#include "BllViewSiparisDetay.h"

void BllViewSiparisDetay::createOrderLineView() { }
