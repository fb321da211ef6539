#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllSayfa : public BaseRepository
{
public:
    BllSayfa() : BaseRepository(QStringLiteral("M_PAGE")) { }

    QCoro::Task<void> syncYetki(bool showLoading = false);
};
