#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"
#include "KavHttp.h"
#include "TamIndirme.h"

#include <qcoro/qcorotask.h>

class QObject;

// The company settings row over M_SETTINGS_SISTEM, and their copy on the service.
class BllSistemAyarlari : public BaseRepository
{
public:
    BllSistemAyarlari()
        : BaseRepository(QStringLiteral("M_SETTINGS_SISTEM"))
    {
    }

    // 1 when the service's settings replaced the stored row, 99 when the call failed.
    // Memory is not touched: BllAyarlar::ayarlariHazirla loads them.
    QCoro::Task<int> syncSistemAyarlari(bool showLoading = false);
    // The same download, with the answer that stopped it for a screen that says why.
    QCoro::Task<TamIndirme::Doldurus> sistemAyarlariniIndir(bool showLoading = false);
    // Sends the company settings in memory; the answer as it comes.
    QCoro::Task<IslemSonucu> sistemAyarlariKaydet();

    // A new settings row holding the text, written by now.
    static QVariantMap ayarSatiri(const QString &jsonValue);

private:
    KavHttp m_http;
};
