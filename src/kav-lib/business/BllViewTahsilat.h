#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllViewTahsilat : public BaseRepository
{
public:
    BllViewTahsilat() : BaseRepository(QStringLiteral("VW_COLLECTION")) { }

    void createTahsilatView(bool drop);
};
