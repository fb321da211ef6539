#pragma once

#include "KavHttp.h"
#include "Ortak.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

// What stands behind one account movement: the request its transaction code chooses and
// the table that shows the answer, without widgets.
class MusteriExtreDetayPageState : public std::enable_shared_from_this<MusteriExtreDetayPageState>
{
public:
    enum class Tur { bos, fatura, cekSenet, siparis, stokFis };

    struct Istek
    {
        Tur tur = Tur::bos;
        QString yol;
        QString alan;
    };

    // The table to show: headers (language texts), data keys and rows, with the texts
    // above and below it for its PDF; for an invoice also its header and totals.
    struct Tablo
    {
        Tur tur = Tur::bos;
        QStringList basliklar;
        QStringList anahtarlar;
        QList<QVariantMap> satirlar;
        QString ustMetin;
        QString altMetin;
        QVariantMap fatura;
    };

    MusteriExtreDetayPageState(
        qint64 kaynakRef, qint64 trCode, std::optional<QVariantMap> cari, std::optional<QVariantMap> periyot);

    const qint64 kaynakRef;
    const qint64 trCode;
    const std::optional<QVariantMap> cari;
    const std::optional<QVariantMap> periyot;
    QString firmaDonemBilgi;

    void initState();
    static Istek istekSec(qint64 trCode);
    // Requests the detail; throws KavHata when the call fails or the answer does not read.
    QCoro::Task<Tablo> createTableOrListTile();
    // Why the last call failed, for the user: the service's text or that it could not be
    // reached; empty when neither is known.
    QString hataNedeni;
    // The header text of the table's PDF; empty without a customer.
    QString baslikMetni() const;
    // One invoice line with INDIRIM, INDIRIMLI_FIYAT and DOVIZLI_FIYAT; throws KavHata
    // when an amount does not read.
    static QVariantMap faturaSatiriHazirla(QVariantMap satir);

private:
    KavHttp m_http;
    Ortak m_ortak;
};
