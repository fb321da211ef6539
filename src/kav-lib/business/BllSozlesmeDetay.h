#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"
#include "KavHttp.h"

#include <qcoro/qcorotask.h>

class QObject;

// Contract lines over M_SOZLESME_DETAY, copied whole from the service.
class BllSozlesmeDetay : public BaseRepository
{
public:
    BllSozlesmeDetay() : BaseRepository(QStringLiteral("M_SOZLESME_DETAY")) { }

    // Every contract's lines replace the table; a failed call or a payload that is not a
    // list of rows (which throws) keeps the old ones.
    QCoro::Task<void> syncSozlesmeDetay(bool showLoading = false);

private:
    KavHttp m_http;
};
