#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllTupGazKullanim : public BaseRepository
{
public:
    BllTupGazKullanim() : BaseRepository(QStringLiteral("M_TUP_GAZ_KULLANIM")) { }

    QCoro::Task<void> syncTupGazKullanim(QObject *context = nullptr, bool showLoading = false);
};
