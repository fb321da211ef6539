#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"
#include "KavTarih.h"

#include <QDate>
#include <optional>
#include <qcoro/qcorotask.h>

class QObject;

// Error-log files with their post to the service, and the user-action log rows of M_LOG.
class BllLog : public BaseRepository
{
public:
    BllLog()
        : BaseRepository(QStringLiteral("M_LOG"))
    {
    }

    // Writes the error file and posts it without waiting; never fails to the caller.
    static void logError(const QString &metin);
    // The same, completing when the post has been answered; false when the file could
    // not be written (nothing is posted then).
    static QCoro::Task<bool> logErrorGonder(QString metin);
    // "2024-03-05 14-07-09.120.txt": the time only, so nothing from outside reaches the path.
    static QString hataDosyaAdi(const KavTarih &zaman);

    // Sends the first LIST_AMOUNT stored rows; on result 1 exactly those rows are removed.
    QCoro::Task<bool> logKayitlariniGonder(); // true when the service accepted them
    // Sends the given rows; the stored ones are not touched.
    QCoro::Task<void> logKayitlariniGonder(QList<QVariantMap> logs);

    // The service's log rows of the signed-in user for the 28 days up to `tarih`; throws
    // KavHata when the call fails.
    QCoro::Task<QVariantList> getLogs(QDate tarih);

private:
    QCoro::Task<IslemSonucu> gonder(const QList<QVariantMap> &satirlar);
};
