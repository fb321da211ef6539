#pragma once

#include "BildirimYonetimiBack.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The templates shown in the list: all but the CRM day-end one.
class BildirimYonetimiPageState
{
public:
    // False, with the rows as they were, when the answer carries no list.
    QCoro::Task<bool> getBildirimSablonlari();

    QList<QVariantMap> satirlar;

private:
    BildirimYonetimiBack m_back;
};

class BildirimYonetimiPage : public QWidget
{
    Q_OBJECT
public:
    explicit BildirimYonetimiPage(QWidget *parent = nullptr);

    const BildirimYonetimiPageState &durum() const { return *m_durum; }
    QCoro::Task<void> yukle();
    // Opens the editor in a modal; the list is loaded again however it closes.
    QCoro::Task<void> duzenle(QVariant sablon);

private:
    void ciz();

    // Shared with a load in flight, which may finish after the page has gone.
    std::shared_ptr<BildirimYonetimiPageState> m_durum = std::make_shared<BildirimYonetimiPageState>();
    QVBoxLayout *m_liste = nullptr;
};
