#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"
#include "KavHttp.h"

#include <qcoro/qcorotask.h>

class QObject;

// Salesmen over M_SLSMAN.
class BllSlsman : public BaseRepository
{
public:
    BllSlsman() : BaseRepository(QStringLiteral("M_SLSMAN")) { }

    // With SIFRELEME_KULLAN the names are stored encrypted.
    QCoro::Task<void> syncSatisElemanlari(bool showLoading = false);
    // Every salesman with the name (DEFINITION_) readable, for a choice or a report;
    // `ilkSayfa` gives only the first page (listAmount rows), as a plain read does.
    QList<QVariantMap> okunurSatisElemanlari(bool ilkSayfa = false) const;

private:
    KavHttp m_http;
};
