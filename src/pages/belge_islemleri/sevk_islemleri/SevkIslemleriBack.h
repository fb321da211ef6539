#pragma once

#include "BllDepo.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

// The service calls of the controlled-dispatch screens: the ERP's orders and stock slips to
// prepare, an order's lines, a customer card and a stock slip's preparation state. Nothing
// of them is kept here; rows travel as the service sends them.
class SevkIslemleriBack
{
public:
    SevkIslemleriBack() = default;

    // An approval closes its screen: its success message is then the only trace of it and
    // stays long enough to be read on the list below.
    static constexpr int kapanisMesajiMs = 3000;

    // Shippable orders, one page of at most 1000; none when the payload is no list.
    QCoro::Task<std::optional<QList<QVariantMap>>> getLogoSiparisleri(
        QDateTime tarih1, QDateTime tarih2, QString aranan);
    // belgeTuru 1 invoices, 0 dispatch notes; no end date is now, no codes 7 and 8.
    QCoro::Task<std::optional<QList<QVariantMap>>> getLogoFisleri(QDateTime tarih1, QString aranan,
        qint64 belgeTuru, std::optional<QDateTime> tarih2 = std::nullopt,
        std::optional<QList<qint64>> trCodeList = std::nullopt);
    // Without the LINETYPE 2 lines, in the order received.
    QCoro::Task<std::optional<QList<QVariantMap>>> getSiparisDetaylari(qint64 siparisRef);
    QCoro::Task<std::optional<QVariantMap>> getCari(qint64 cariRef);
    // tur: 1 dispatch note to invoice (converted), 2-4 a check. True only on result 1.
    QCoro::Task<IslemSonucu> setLogoStokFisOnay(qint64 tur, qint64 fisRef, QString specode, QString aciklama1 = QString(),
        QString aciklama2 = QString(), QString aciklama3 = QString(), qint64 kalemAktarimiYapilacak = 1);

    // "WEB" -> "HAZIR" -> "OK"; anything else unchanged.
    static QString sonrakiOzelKod(const QString &specode);
    // The warehouse numbers a limited user (AUTH_ID 3) may see; empty for anyone else.
    QList<qint64> yetkiliDepoNumaralari() const;
    // The rows of a list payload; none when the payload or a row is not what a list holds.
    static std::optional<QList<QVariantMap>> satirlar(const QVariant &sonucJson);

private:
    KavLocalStorage m_localStorage;
    BllDepo m_depo;
};
