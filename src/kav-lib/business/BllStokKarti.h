#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllStokKarti : public BaseRepository
{
public:
    BllStokKarti() : BaseRepository(QStringLiteral("M_ITEMS")) { }

    QCoro::Task<void> stoKartiSunucudanGetir(QObject *context = nullptr, bool showLoading = false);
};
