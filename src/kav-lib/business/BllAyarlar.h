#pragma once

#include "BaseRepository.h"
#include "BllSistemAyarlari.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// The device settings row over M_SETTINGS, and the loading of both settings documents.
class BllAyarlar : public BaseRepository
{
public:
    BllAyarlar()
        : BaseRepository(QStringLiteral("M_SETTINGS"))
    {
    }

    // Merges the stored company and device settings into memory. A stored value that is
    // not a JSON object is logged and removed, and the defaults stay; "null" changes nothing.
    void ayarlariHazirla();
    // Replaces the stored device settings by those in memory; a failure keeps the old row.
    void ayarKaydet() const;

private:
    BllSistemAyarlari m_sistemAyarlari;
};
