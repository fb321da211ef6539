#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"
#include "KavHttp.h"

#include <QVariant>
#include <qcoro/qcorotask.h>

class QObject;

// Position rows over M_CLIENT_GEOPOS: stamps of business events with the last known
// position, and their upload.
class BllClientGeoPos : public BaseRepository
{
public:
    BllClientGeoPos() : BaseRepository(QStringLiteral("M_CLIENT_GEOPOS")) { }

    // Copies the newest row as a stamp of the event; the first stamp takes the device
    // position (KonumKaynagi).
    QCoro::Task<void> konumEkleBelgeIslemi(
        qint64 cariRef, QString belgeNo, QVariant kaynakRef, qint64 trCode, qint64 yon, qint64 mType);

    // yon: the collection direction (CP_TYPE), -1 for anything that is not one.
    static qint64 belgeKonumturuGetir(qint64 trCode, qint64 mType, qint64 yon);

    // Sends at most 50 unsent rows; only the ids the service lists on success are marked.
    QCoro::Task<bool> sunucuyaGonder(); // true when nothing was to send or the service took it

private:
    KavHttp m_http;
};
