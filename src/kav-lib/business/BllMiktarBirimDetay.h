/*
 * Unit details in M_UNITSETL; the object must live until its download ends, which uses its own
 * client.
 */
#pragma once

#include "BaseRepository.h"
#include "KavHttp.h"

#include <qcoro/qcorotask.h>

class BllMiktarBirimDetay : public BaseRepository
{
public:
    BllMiktarBirimDetay() : BaseRepository(QStringLiteral("M_UNITSETL")) { }
    QCoro::Task<void> miktarBirimDetaylariSunucudanGetir(bool showLoading = false);

private:
    KavHttp m_http;
};
