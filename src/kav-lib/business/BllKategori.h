#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllKategori : public BaseRepository
{
public:
    BllKategori() : BaseRepository(QStringLiteral("M_KATEGORI")) { }

    QCoro::Task<void> syncKategori(bool showLoading = false);
};
