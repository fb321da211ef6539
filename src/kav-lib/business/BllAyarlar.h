#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// PLACEHOLDER: declared so that callers build; the repository's own work fills it in.
class BllAyarlar : public BaseRepository
{
public:
    BllAyarlar() : BaseRepository(QStringLiteral("M_SETTINGS")) { }

    // Loads the stored company and device settings into memory.
    void ayarlariHazirla();
};
