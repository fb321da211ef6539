#pragma once

#include "BaseRepository.h"

// The parked retail sales over M_ARASATIS. Their lines stay pending rows of M_ORDER_LINE;
// DETAYLAR_JSON and GENEL_TOPLAM are a copy of them for the list of parked sales.
class BllAraSatis : public BaseRepository
{
public:
    BllAraSatis() : BaseRepository(QStringLiteral("M_ARASATIS")) { }

    // Writes the copy after each change of the lines: the two columns alone, not the whole row.
    void kopyaYaz(qint64 id, const QString &detaylarJson, double genelToplam) const
    {
        execRawQuery(QStringLiteral("update M_ARASATIS set DETAYLAR_JSON = ?, GENEL_TOPLAM = ? where PK_ID = ?"),
                     { detaylarJson, genelToplam, id });
    }
};
