#pragma once

#include "MusteriExtreDetayPageState.h"

#include <QWidget>
#include <memory>

class QVBoxLayout;

// The detail behind one account movement: invoice lines with totals, a cheque roll, an
// order or a stock slip, as the transaction code says.
class MusteriExtreDetayPage : public QWidget
{
    Q_OBJECT
public:
    MusteriExtreDetayPage(qint64 kaynakRef, qint64 trCode, std::optional<QVariantMap> cari = std::nullopt,
        std::optional<QVariantMap> periyot = std::nullopt, QWidget *parent = nullptr);

    MusteriExtreDetayPageState &state() { return *m_state; }

private:
    QCoro::Task<void> yukle();
    QWidget *toplamlar(const QString &label, const QVariant &amount, QWidget *ekWidget = nullptr) const;
    void goster(QWidget *w);

    std::shared_ptr<MusteriExtreDetayPageState> m_state;
    QVBoxLayout *m_icerik;
    QWidget *m_gosterilen = nullptr;
};
