#pragma once

#include "RaporOrtak.h"
#include "RaporlarBack.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>

// The customers' open items on the collection (tur 0) or the payment side.
class AyrintiliTahsilatPageState
{
public:
    AyrintiliTahsilatPageState(qint64 satisElemaniId, QList<qint64> satisElemaniListesi, int tur, bool smsModu);

    int tur;
    bool smsModu;
    bool ilkSorgu = true;
    QList<QVariantMap> satirlar;
    // {SLSMAN_REF, CLIENT_NAME} of the salesmen of the first answer.
    QList<QVariantMap> satisElemanlari;
    QDateTime tarih1;
    QDateTime tarih2;
    qint64 satisElemaniId;
    QList<qint64> secilenler;
    QString aranan;
    QString hataNedeni; // the service's text of the last failed run

    QString baslikAnahtari() const;
    // False, with rows and the first-query flag unchanged, when the answer carries no rows.
    QCoro::Task<bool> ayrintiliTahsilatGetir();
    // The choice of the salesman dialog: the first chosen is the salesman, none gives -1.
    void satisElemanlariSecildi(const QVariantList &secilen);
    static RaporOrtak::SmsIstegi smsIstegi(const QVariantMap &satir);

    RaporlarBack back;
};
