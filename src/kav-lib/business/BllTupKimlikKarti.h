#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllTupKimlikKarti : public BaseRepository
{
public:
    BllTupKimlikKarti() : BaseRepository(QStringLiteral("M_TUP_KIMLIK_KARTI")) { }

    QCoro::Task<void> syncTupKimlikKarti(QObject *context = nullptr, bool showLoading = false);
    QCoro::Task<void> syncDegisimTupKimlikKartlari();
};
