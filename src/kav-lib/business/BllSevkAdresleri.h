#pragma once

#include "BaseRepository.h"
#include "KavHttp.h"

#include <qcoro/qcorotask.h>

class BllSevkAdresleri : public BaseRepository
{
public:
    BllSevkAdresleri() : BaseRepository(QStringLiteral("M_SHIPINFO")) { }
    QCoro::Task<void> sevkAdresleriSync(bool showLoading = false);

private:
    KavHttp m_http;
};
