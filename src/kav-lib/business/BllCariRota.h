#pragma once

#include "BaseRepository.h"
#include "KavHttp.h"
#include "TamIndirme.h"

#include <qcoro/qcorotask.h>

// The system's own route table: the user's route customers over M_CLCARD_ROUTE.
class BllCariRota : public BaseRepository
{
public:
    BllCariRota() : BaseRepository(QStringLiteral("M_CLCARD_ROUTE")) { }

    QCoro::Task<void> rotaSync();
    // The same download, with whether rows were written and, when not, the answer that
    // stopped it (a failed or refused call). A payload of the wrong kind throws.
    QCoro::Task<TamIndirme::Doldurus> rotaIndir();

private:
    KavHttp m_http;
};
