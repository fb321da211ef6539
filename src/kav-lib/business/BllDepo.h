#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"
#include "KavHttp.h"
#include "M_CLCARD.h"

#include <QDateTime>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

class LINE_DETAILS;
class QObject;

// The named options of BllDepo::depoTransferi.
struct DepoTransferSecenekleri
{
    std::optional<QString> aciklama;
    std::optional<QString> aciklama2;
    std::optional<QString> belgeNo;
    std::optional<M_CLCARD> cariKart;
    std::optional<QString> fisNo;
    std::optional<QDateTime> tarih;
    qint64 siparisID = -99; // the pending slip whose lines are sent
    // CLIENTREF of the lines that belong to this slip; unset: every line under siparisID.
    std::optional<qint64> satirSahibi;
    // Only the pending lines with one of these SPECODEs; empty: every one. The shared
    // pending ids also hold other slips' lines.
    QStringList satirOzelKodlari;
    QString specode;
    // The slip as posted waits under this name in the key-value store until the service
    // answers it: after a lost answer the same slip goes again, with the lines it carried.
    // Empty: every call builds a new slip.
    QString bekleyenAnahtari;
};

// Warehouses over M_WAREHOUSE, the user's authorised warehouses and warehouse transfers.
class BllDepo : public BaseRepository
{
public:
    BllDepo()
        : BaseRepository(QStringLiteral("M_WAREHOUSE"))
    {
    }

    QCoro::Task<void> syncDepolar(bool showLoading = false);

    // YETKILI_DEPOLAR and the user's own warehouse, at most LIST_AMOUNT, in table order.
    QList<QVariantMap> yetkiliDepolariGetir() const;

    // Sends the pending lines as one transfer slip; true when the service took it, and
    // only then are the pending lines removed.
    QCoro::Task<bool> depoTransferi(
        qint64 kaynakDepo, qint64 hedefDepo, const LINE_DETAILS &toplamlar, DepoTransferSecenekleri secenekler = {});
    // The same, with the service's answer, so that a refusal can be shown with its reason.
    QCoro::Task<IslemSonucu> depoTransferiCevabi(
        qint64 kaynakDepo, qint64 hedefDepo, const LINE_DETAILS &toplamlar, DepoTransferSecenekleri secenekler = {});

    // The ERP's transfer slips, the payload as it comes. Keys: tarih1, tarih2, aranan,
    // KAYNAK_DEPO, HEDEF_DEPO.
    QCoro::Task<QVariant> depoTransferFisleri(QVariantMap filtre);
    // The same, the whole answer: a list screen shows a refusal with its reason.
    QCoro::Task<IslemSonucu> depoTransferFisleriCevabi(QVariantMap filtre);

private:
    // The slip's form; gidenler takes the lines it carries.
    KavHttp::Form transferFormu(qint64 kaynakDepo, qint64 hedefDepo, const LINE_DETAILS &toplamlar,
        const DepoTransferSecenekleri &s, QList<qint64> &gidenler) const;

    KavHttp m_http;
};
