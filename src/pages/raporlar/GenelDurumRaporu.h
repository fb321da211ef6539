#pragma once

#include "GenelDurumRaporuState.h"

#include <QWidget>
#include <memory>

class QLabel;
class QVBoxLayout;

// The general status: assets, liabilities, each with its total, and their balance.
class GenelDurumRaporu : public QWidget
{
    Q_OBJECT
public:
    explicit GenelDurumRaporu(QWidget *parent = nullptr);
    ~GenelDurumRaporu() override;

    GenelDurumRaporuState &state() { return *m_state; }
    QCoro::Task<void> raporGetir();

private:
    void ciz();

    std::shared_ptr<GenelDurumRaporuState> m_state;
    QVBoxLayout *m_kolon = nullptr;
    QWidget *m_hataYeri = nullptr;
};
