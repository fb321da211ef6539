#pragma once

#include "RaporPlasiyerHedefAnalizPageState.h"

#include <QWidget>
#include <memory>

class QHBoxLayout;
class QScrollArea;

// Salesman targets against what was realised: the top-level targets as tabs, the drill-down
// rows, and per line of the chosen target its pie, its sub-targets' line chart and its
// material targets.
class RaporPlasiyerHedefAnalizPage : public QWidget
{
    Q_OBJECT
public:
    explicit RaporPlasiyerHedefAnalizPage(QWidget *parent = nullptr);
    ~RaporPlasiyerHedefAnalizPage() override;

    RaporPlasiyerHedefAnalizPageState &state() { return *m_state; }

    void sekmeSec(qint64 hedefId);
    void seviyeSec(qint64 hedefId);
    QCoro::Task<void> hedefleriAc();

private:
    QCoro::Task<void> ac();
    void ciz();
    QWidget *sekmeler();
    QWidget *govde();
    QWidget *detayBlogu(const QVariantMap &detay, int sira);
    QWidget *pastaKarti(const QVariantMap &detay);
    QWidget *cizgiKarti(const QVariantMap &detay);
    QWidget *malzemeKarti(const QVariantMap &detay, int sira);

    std::shared_ptr<RaporPlasiyerHedefAnalizPageState> m_state;
    QHBoxLayout *m_sekmeYeri = nullptr;
    QScrollArea *m_kaydirma = nullptr;
};
