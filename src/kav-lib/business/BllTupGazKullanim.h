#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"
#include "KavHttp.h"

#include <qcoro/qcorotask.h>

class QObject;

// Gas usage per cylinder type over M_TUP_GAZ_KULLANIM, copied incrementally from the service.
class BllTupGazKullanim : public BaseRepository
{
public:
    BllTupGazKullanim() : BaseRepository(QStringLiteral("M_TUP_GAZ_KULLANIM")) { }

    // New rows replace local rows of the same ID, changed rows are written over theirs by
    // ID, then both lists are acknowledged. A failed call or a malformed answer changes
    // nothing and acknowledges nothing.
    QCoro::Task<void> syncTupGazKullanim(QObject *context = nullptr, bool showLoading = false);

private:
    KavHttp m_http;
};
