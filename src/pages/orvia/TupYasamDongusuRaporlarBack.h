#pragma once

#include "KavHttp.h"

#include <QDateTime>
#include <QVariantList>
#include <optional>
#include <qcoro/qcorotask.h>

// The lifecycle and state reports of the cylinders.
class TupYasamDongusuRaporlarBack
{
public:
    struct Sorgu
    {
        QString aranan;
        QString dolumPartiNo;
        QString dolumSeriNo;
        qint64 hedefDepo = -1;
        qint64 kaynakDepo = -1;
        qint64 musteriID = -1;
        int raporSorguTuru = 0;
        QString seriNo;
        bool showLoading = false;
        std::optional<QDateTime> tarih1; // none: 1 January 1970, midnight
        std::optional<QDateTime> tarih2; // none: now
        qint64 tkkID = -1;
        qint64 tupSahibiID = -1;
        qint64 tupStokID = -1;
    };

    // The form in the order the service reads it.
    static QList<std::pair<QString, QString>> form(const Sorgu &s);
    // The list of the answer's SonucJSON whatever its code; nothing when it holds no list.
    QCoro::Task<std::optional<QVariantList>> tupGazRaporlar(Sorgu s);

private:
    KavHttp m_http;
};
