#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllTahsilatOdeme : public BaseRepository
{
public:
    BllTahsilatOdeme() : BaseRepository(QStringLiteral("M_COLLECTION_PAYMENT")) { }

    QCoro::Task<void> tahsilatOdemeGonder();
};
