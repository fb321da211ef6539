#include "BllAyarlar.h"

void BllAyarlar::ayarlariHazirla() { }
