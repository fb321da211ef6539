#pragma once

#include "DagitimListePage.h"

// The drivers among the ERP constants of the last full pull; read only, asked of no service.
class SoforBilgileriPageState : public DagitimListeState
{
    Q_OBJECT
public:
    using DagitimListeState::DagitimListeState;
    QCoro::Task<void> soforleriGetir();

protected:
    QString yol() const override { return {}; }
    KavHttp::Form form() const override { return {}; }
};

class SoforBilgileriPage : public DagitimListePage
{
    Q_OBJECT
public:
    explicit SoforBilgileriPage(QWidget *parent = nullptr);
    SoforBilgileriPageState *state() const { return static_cast<SoforBilgileriPageState *>(m_liste); }

    static KwCells sutunlar();
    // the search field filters nothing here
    void aramaGonder() override { }
};
