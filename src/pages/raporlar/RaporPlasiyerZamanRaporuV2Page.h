#pragma once

#include "RaporPlasiyerZamanRaporuV2PageState.h"
#include "RaporSayfasi.h"

class KwDateTime;
class KwMultipleSelectBox;

// The salesman time report: the salesmen above the grid, the date range in the drawer.
class RaporPlasiyerZamanRaporuV2Page : public RaporSayfasi
{
    Q_OBJECT
public:
    explicit RaporPlasiyerZamanRaporuV2Page(
        RaporPlasiyerZamanRaporuV2PageState::Argumanlar a = {}, QWidget *parent = nullptr);

    RaporPlasiyerZamanRaporuV2PageState &state() { return static_cast<RaporPlasiyerZamanRaporuV2PageState &>(*m_back); }
    KwMultipleSelectBox *satisElemaniKutusu() const { return m_kutu; }

    QCoro::Task<bool> raporListeMetod();
    // The multiple choice's answer, then the report at once.
    QCoro::Task<void> satisElemanlariSecildi(QVariantList l);
    // The drawer's check: the drawer closes once the answer is in, and stays on a failure.
    QCoro::Task<void> filtreUygula();

private:
    void kutuyuKur();

    KwMultipleSelectBox *m_kutu = nullptr;
    QWidget *m_kutuYeri = nullptr;
};
