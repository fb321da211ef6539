#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllStokKartiHs : public BaseRepository
{
public:
    BllStokKartiHs() : BaseRepository(QStringLiteral("M_VW_ITEMS_HS_TEMP")) { }

    QCoro::Task<void> tempStokListesiOlustur(QObject *context = nullptr);
};
