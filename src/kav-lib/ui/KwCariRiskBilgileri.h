#pragma once

#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// What the risk panel needs from outside: the report, the money format and the 360 page.
struct KwRiskKaynagi
{
    std::function<QCoro::Task<QVariantMap>(qint64 customerRef)> riskBilgileriGetir;
    std::function<QString(const QVariant &tutar)> formatMoney; // the report's decimals
    std::function<void(qint64 customerRef)> musteri360Ac;
};

// The balance and risk figures of one customer, for users allowed to see balances.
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

    void setCustomerRef(qint64 ref) { m_ref = ref; }
    QVariantMap riskSatiri() const { return m_satir; }
    QCoro::Task<void> riskBilgileriMetod();
    QWidget *kwRiskBilgileri(const QString &label, const QString &key);
    void ciz();

private:
    qint64 m_ref;
    KwRiskKaynagi m_kaynak;
    QVariantMap m_satir;
    QVBoxLayout *m_kolon;
};
