#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"
#include "KavHttp.h"

#include <qcoro/qcorotask.h>

class QObject;

// The firm record over M_FIRMA, the firm periods and the service version.
class BllFirma : public BaseRepository
{
public:
    BllFirma()
        : BaseRepository(QStringLiteral("M_FIRMA"))
    {
    }

    QCoro::Task<void> syncFirma(bool showLoading = false);
    // Static::firma from the first M_FIRMA row, or a default firm when there is none.
    void firmaBilgileriAyarla();
    // GET "/Firma/GetServiceVersion".
    QCoro::Task<IslemSonucu> getServiceVersion();

    // The firm periods with their BASLIK; with yetkiDahil only the user's authorised ones.
    // Throws KavHata when the call fails.
    QCoro::Task<QList<QVariantMap>> firmalarDonemlerMetod(bool yetkiDahil = false);

    // "NAME - (001 - 02) (01.01.2024 - 31.12.2024)"
    static QString donemBasligi(const QVariantMap &donem);

private:
    KavHttp m_http;
};
