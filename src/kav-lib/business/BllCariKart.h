#pragma once

#include "BaseRepository.h"
#include "KavHttp.h"

#include <qcoro/qcorotask.h>

class QObject;

// The repository of customer cards over M_CLCARD.
class BllCariKart : public BaseRepository
{
public:
    BllCariKart();

    // Merges the changed and new cards the service offers and acknowledges their keys.
    // Answer 99 writes nothing; a malformed answer throws before anything is written.
    QCoro::Task<void> cariKartSunucudanGetir(QObject *context = nullptr, bool showLoading = false);

    // Fetches the user's predefined customer when it is not held; never fails.
    QCoro::Task<void> onTanimliCariGetirSync();

    qint64 onTanimliCariId() const;

private:
    KavHttp m_http;
};
