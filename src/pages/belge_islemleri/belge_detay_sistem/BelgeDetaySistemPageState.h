#pragma once

#include "BelgeDetaySistemBack.h"
#include "onaylama/SiparisOnaylamaBack.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;
struct M_SABIT_MODEL;

// The ERP order being judged: its lines and sums, its commercial data and the decisions.
class BelgeDetaySistemPageState : public QObject
{
    Q_OBJECT
public:
    explicit BelgeDetaySistemPageState(QVariantMap satir, QObject *parent = nullptr);

    const QVariantMap &satir() const { return m_satir; }
    const QVariantList &detaylar() const { return m_detaylar; }
    const std::optional<QVariantMap> &ozet() const { return m_ozet; }
    const QVariantMap &belgeBilgileri() const { return m_belgeBilgileri; }

    // Both loads start side by side; each redraws when it is done.
    void initState();
    QCoro::Task<void> detayListeleMetod();
    QCoro::Task<void> belgeBilgileriGetirMetod();
    // The document information from the constants and the stored shipping address.
    static QVariantMap belgeBilgileri(
        const QVariantMap &satir, const M_SABIT_MODEL &sabitler, const std::optional<QVariantMap> &sevkAdresi);

    QCoro::Task<void> musteriDetayMetod(QWidget *context);
    // 4 approve, 5 hand on, 2 refuse; the screen closes afterwards whatever came of it.
    QCoro::Task<void> onayRetIslemi(QWidget *context, int karar);

Q_SIGNALS:
    void degisti();
    void kapat();

private:
    BelgeDetaySistemBack m_back;
    SiparisOnaylamaBack m_siparis;
    QVariantMap m_satir;
    QVariantList m_detaylar;
    std::optional<QVariantMap> m_ozet;
    QVariantMap m_belgeBilgileri;
};
