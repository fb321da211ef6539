#pragma once

#include "BaseRepository.h"
#include "KavHttp.h"

#include <qcoro/qcorotask.h>

class BllDinamikSayfa : public BaseRepository
{
public:
    BllDinamikSayfa()
        : BaseRepository(QStringLiteral("M_DYN_PAGE"))
    {
    }
    QCoro::Task<void> dinamikSayfalarSync();

    // The local dynamic pages as home-page menu entries, at most LIST_AMOUNT.
    QVariantList dinamikSayfalariGetir() const;

private:
    KavHttp m_http;
};
