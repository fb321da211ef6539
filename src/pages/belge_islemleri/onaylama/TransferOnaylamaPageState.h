#pragma once

#include "BllDepo.h"

#include <QDate>
#include <QObject>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

class QWidget;

// The ERP's warehouse transfers of a period with their warehouses' names; a proposal opens
// its detail for approval.
class TransferOnaylamaPageState : public QObject
{
    Q_OBJECT
public:
    explicit TransferOnaylamaPageState(QObject *parent = nullptr);

    // aranan, tarih1, tarih2 (date-time texts), statu: -1 all, 0 real, 1 proposal.
    QVariantMap filtre;
    // The search field's text, copied into aranan by every load.
    QString aramaMetni;

    const QList<QVariantMap> &transferler() const { return m_transferler; }
    // The newest load failed: the transfers shown are the last ones had.
    bool yuklenemedi() const { return m_yuklenemedi; }
    // The service's text for that failure, when it sent one.
    const QString &hataNedeni() const { return m_hataNedeni; }
    const QList<QVariantMap> &depolar() const { return m_depolar; }

    // "seciniz" first, then the warehouses the user is authorised for.
    void depolariGetir();
    // "- - - - -" for a warehouse not in the list, or no number at all.
    QString depoAdiGetir(const QVariant &nr) const;
    QCoro::Task<void> depoTransferFisleriGetir();
    // Stores the state and loads again.
    QCoro::Task<void> statuSec(int statu);
    // Stores the day; the next load uses it.
    void tarihSec(const QString &anahtar, const QDate &gun);
    // Only a proposal bound for a warehouse the user holds, or any proposal for an
    // administrator, opens with the approval offered.
    bool onayVerebilir(const QVariantMap &transfer) const;
    QCoro::Task<void> onaylama(QWidget *context, QVariantMap transfer);

    static bool oneriMi(const QVariantMap &transfer);
    // The standard text form of a local date-time.

Q_SIGNALS:
    void degisti();

private:
    BllDepo m_depo;
    QList<QVariantMap> m_transferler;
    QList<QVariantMap> m_depolar;
    int m_istek = 0;
    bool m_yuklenemedi = false;
    QString m_hataNedeni;
};
