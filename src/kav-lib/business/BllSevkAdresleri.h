#pragma once

#include "BaseRepository.h"
#include "KavHttp.h"
#include "M_SHIPINFO.h"

#include <qcoro/qcorotask.h>

class BllSevkAdresleri : public BaseRepository
{
public:
    BllSevkAdresleri()
        : BaseRepository(QStringLiteral("M_SHIPINFO"))
    {
    }
    QCoro::Task<void> sevkAdresleriSync(bool showLoading = false);

    // The customer's active addresses (ACTIVE 0), NAME containing `aranan` when given;
    // at most LIST_AMOUNT.
    QList<QVariantMap> getSevkAdresleri(qint64 ref, const QString &aranan = QString()) const;
    // Sends the address; on result 1 the addresses are downloaded again. The result code,
    // 99 when the answer has none.
    QCoro::Task<qint64> sevkAdresiEkleGuncelle(M_SHIPINFO address);

private:
    KavHttp m_http;
};
