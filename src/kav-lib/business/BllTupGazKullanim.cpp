#include "BllTupGazKullanim.h"

QCoro::Task<void> BllTupGazKullanim::syncTupGazKullanim(QObject *, bool) { co_return; }
