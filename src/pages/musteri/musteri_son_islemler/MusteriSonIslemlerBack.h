#pragma once

#include "KavHttp.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

// A customer's recent transaction lines from the service, for reuse in document entry.
class MusteriSonIslemlerBack
{
public:
    // kind 5 recent movements, 7 recent orders; none when the call failed or the answer
    // holds no list.
    QCoro::Task<std::optional<QList<QVariantMap>>> sonIslemleriGetir(
        int fisTuru, qint64 cariRef, QString aranan, QVariantMap tarihler);

    // The service's date-time form: 2024-03-01 14:05:09.120.
    // Sorted by NAME (code unit order), with TRACKTYPE 0, CANCONFIGURE and EKLENEN_MIKTAR 0.0.
    static QList<QVariantMap> satirlariHazirla(QList<QVariantMap> satirlar);
    // The row's earlier transactions sorted newest first, in place; the first `limit` are shown.
    static QVariantList detaylariSirala(QVariantMap &satir, int limit);
    // Flips a detail's choice; a chosen price on a row without quantity makes it 1.
    static void detaySec(QVariantMap &satir, int detaySirasi);
    // The rows that received a quantity, in list order.
    static QVariantList sonuc(const QList<QVariantMap> &satirlar);

private:
    std::shared_ptr<KavHttp> m_http = std::make_shared<KavHttp>();
};
