#pragma once

#include "PlasiyerBazliMusterilerPageState.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The customer links of a user's ERP salesman: listed, added from the customer list, deleted.
class PlasiyerBazliMusterilerPage : public QWidget
{
    Q_OBJECT
public:
    explicit PlasiyerBazliMusterilerPage(const QVariantMap &personel, QWidget *parent = nullptr);

    const PlasiyerBazliMusterilerPageState &durum() const { return *m_durum; }
    QCoro::Task<void> tanimliMusterilerMetod();
    QCoro::Task<void> tanimliMusteriSecModal();
    QCoro::Task<void> tanimliMusteriSil(qint64 id);

private:
    void ciz();

    std::shared_ptr<PlasiyerBazliMusterilerPageState> m_durum;
    QVBoxLayout *m_liste = nullptr;
};
