#pragma once

#include "BelgeDetaySistemBack.h"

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

Q_SIGNALS:
    void degisti();

private:
    BelgeDetaySistemBack m_back;
    QVariantMap m_satir;
    QVariantList m_detaylar;
    std::optional<QVariantMap> m_ozet;
    QVariantMap m_belgeBilgileri;
};
