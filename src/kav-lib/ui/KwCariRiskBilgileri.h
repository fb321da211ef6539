#pragma once

#include "IslemSonucu.h"

#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// What the risk panel needs from outside: the money format and the 360 page. The report
// it asks for itself (`riskRaporuIste`), with the service's whole answer: a row read for it
// could not tell a failed read from an empty report, and a failure would draw as zero
// balances.
struct KwRiskKaynagi
{
    std::function<QString(const QVariant &tutar)> formatMoney; // the report's decimals
    std::function<void(qint64 customerRef)> musteri360Ac;
};

// The balance and risk figures of one customer, for users allowed to see balances.
// Until the report has come, and when it could not be read, the amounts are not known and
// show as such, never as zero: a zero balance is a figure people act on. A failed read says
// so once, with the service's reason, and goes into the error log.
class KwCariRiskBilgileri : public QWidget
{
    Q_OBJECT
public:
    KwCariRiskBilgileri(qint64 customerRef, KwRiskKaynagi kaynak, QWidget *parent = nullptr);

    // YETKI_ROOT → CARI_YETKI → CARI_BAKIYELERINI_GOREBILSIN of the stored rights is 1.
    static bool bakiyeGorebilir();
    // The amount in the tr-TR format with RAPOR_ONDALIK_HANE_SAYISI decimals (2 when that
    // is not an integer); a missing amount reads as 0.
    static QString raporTutari(const QVariant &tutar);
    // The report's request: "/Raporlar/MusteriRiskRaporu" with `cari_id`.
    static QCoro::Task<IslemSonucu> riskRaporuIste(qint64 customerRef);

    void setCustomerRef(qint64 ref) { m_ref = ref; }
    QVariantMap riskSatiri() const { return m_satir; }
    QCoro::Task<void> riskBilgileriMetod();
    QWidget *kwRiskBilgileri(const QString &label, const QString &key);
    void ciz();

private:
    enum class Durum { Bekliyor, Geldi, Okunamadi };

    qint64 m_ref;
    KwRiskKaynagi m_kaynak;
    QVariantMap m_satir;
    Durum m_durum = Durum::Bekliyor;
    QString m_hata; // the failure's one message
    QVBoxLayout *m_kolon;
};
