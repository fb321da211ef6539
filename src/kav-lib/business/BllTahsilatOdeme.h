#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"
#include "KavHttp.h"

#include <qcoro/qcorotask.h>

class QObject;

// Collections and payments over M_COLLECTION_PAYMENT.
class BllTahsilatOdeme : public BaseRepository
{
public:
    BllTahsilatOdeme() : BaseRepository(QStringLiteral("M_COLLECTION_PAYMENT")) { }

    // Sends at most a page of unsent rows. A row's state changes only by the lists of an
    // answer the service gave; a failed call (99) changes nothing. An answer without its
    // lists throws before anything is written.
    QCoro::Task<void> tahsilatOdemeGonder();

private:
    KavHttp m_http;
};
