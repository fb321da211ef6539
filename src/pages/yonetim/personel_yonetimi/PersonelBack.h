#pragma once

#include "BllKullanici.h"
#include "IslemSonucu.h"
#include "KavHttp.h"

#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

// The service calls about users. Each page that needs them keeps its own instance.
class PersonelBack
{
public:
    // The service's whole record of the user; none when the call failed or the answer
    // holds no record.
    QCoro::Task<std::optional<QVariantMap>> personelGetirByID(qint64 personelId);
    // Saves the record as given and starts, without waiting, the refresh of the local user
    // table whatever the answer; the answer as it came.
    QCoro::Task<IslemSonucu> personelEkleGuncelle(QVariantMap kayit);

private:
    KavHttp m_http;
};
