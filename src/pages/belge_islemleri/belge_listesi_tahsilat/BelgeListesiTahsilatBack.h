#pragma once

#include "BllTahsilatOdeme.h"
#include "BllViewTahsilat.h"
#include "KavHttp.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

class QWidget;

// The collections list's logic: the local rows, the ERP's rows and the correction of a
// stored record. Also used by the failed slips.
class BelgeListesiTahsilatBack : public QObject
{
    Q_OBJECT
public:
    explicit BelgeListesiTahsilatBack(QObject *parent = nullptr);

    // filtre: IS_SYNC, M_TYPE (-1 all), TARIH, TARIH2 (whole days, both inclusive), ARANAN.
    QList<QVariantMap> tahsilatlariGetir(const QVariantMap &filtre) const;
    static QString yerelKosul(const QVariantMap &filtre, QVariantList &degerler);

    // The day-end report's collections as list rows; throws when the payload is no list of records.
    QCoro::Task<QList<QVariantMap>> onlineTahsilatOdemeGetir(
        QString aranan, QDateTime tarih, qint64 satisElemanID, QList<int> moduleNrList, QDateTime tarih2);
    static QVariantMap erpSatiri(const QVariantMap &cevap);

    // Writes TOTAL and FICHE_NO of the edited copy over the stored record with IS_SYNC 0.
    // An unsent record's customer balance moves by the difference in the same transaction.
    // False when the record is gone or was sent meanwhile; nothing is written then.
    bool tahsilatGuncelle(const QVariantMap &duzenlenen) const;

    enum class Sonuc { Vazgecildi, Yok, Gonderilmis, Yazildi };
    // Asks, checks the stored record and writes; the refusals show their snack bars.
    QCoro::Task<Sonuc> onayliGuncelle(QWidget *context, QVariantMap duzenlenen);
    // Asks and deletes; an unsent record gives its amount back to the customer's balance.
    QCoro::Task<bool> onayliSil(QWidget *context, QVariantMap satir);
    void tahsilatSil(qint64 pkId) const;

    // The numbering code of a kind (M_TYPE) and direction (CP_TYPE).
    static qint64 trCode(qint64 mType, qint64 cpType);
    // A new number for the row, or nothing when the numbering gave "" or "~".
    // ilerlet: also advance the local series when the company asks so.
    QCoro::Task<std::optional<QString>> yeniNumara(QVariantMap satir, bool ilerlet);

private:
    BllViewTahsilat m_view;
    BllTahsilatOdeme m_tahsilat;
};
