#pragma once

#include "BllCariKart.h"
#include "BllDepo.h"
#include "BllSiparisDetay.h"
#include "KavHttp.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

class QWidget;

// The logic of an ERP document's detail: its lines and header from the service, the
// approval of a warehouse transfer, the local warehouses, and the edit of an ERP order
// into a new local order that replaces it.
class BelgeDetayOnlineBack : public QObject
{
    Q_OBJECT
public:
    explicit BelgeDetayOnlineBack(QObject *parent = nullptr);

    // The lines of an ERP order (siparis) or stock slip; throws when the answer holds no list.
    QCoro::Task<QList<QVariantMap>> erpStokFisHareketGetir(qint64 belgeRef, bool siparis, bool showLoading = false);
    // The slip's header row: the answer's SonucJSON as it came, also after a failure.
    QCoro::Task<QVariant> erpStokFisGetirID(qint64 stokFisRef);
    // The same request with its whole answer, for callers that tell a refusal apart.
    QCoro::Task<IslemSonucu> erpStokFisGetirIDSonucu(qint64 stokFisRef);
    // The service's code (1 approved); 99 when the answer has none.
    QCoro::Task<int> depoTransferFisiOnayla(qint64 transferRef);
    // Every local warehouse, however many there are.
    QList<QVariantMap> depoListesi() const;

    // The order's lines become the customer's pending lines and document entry edits them;
    // a confirmed edit marks the ERP order not shippable and pushes the new local order.
    QCoro::Task<void> siparisGuncelleIslemleri(QList<QVariantMap> satirlar, QVariantMap siparis, QWidget *context);

    // The pending M_ORDER_LINE row an ERP order line becomes.
    static QVariantMap bekleyenSatir(QVariantMap erpSatiri);
    // The line's discount rates in ERP order, from INDIRIM_SATIRLARI_JSON; a rate that is
    // no decimal number counts as 0.
    static QList<double> indirimOranlari(const QVariant &json);

private:
    BllDepo m_depo;
    BllSiparisDetay m_detay;
    BllCariKart m_cari;
};
