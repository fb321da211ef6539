/*
 * Declares a widget with one table for each of the two lists its state loads, set side by side as
 * tabs.
 */
#pragma once

#include "SerilotSayimRaporuState.h"

#include <QWidget>
#include <memory>

class KwAdvancedTable;
class KwListeCercevesi;
class QTabWidget;

// The serial/lot counting report: what was counted but the ERP lacks, and the reverse.
class SerilotSayimRaporu : public QWidget
{
    Q_OBJECT
public:
    explicit SerilotSayimRaporu(QWidget *parent = nullptr);
    ~SerilotSayimRaporu() override;

    SerilotSayimRaporuState &state() { return *m_state; }
    QTabWidget *sekmeler() const { return m_sekmeler; }
    KwAdvancedTable *sayimdaOlanlar() const { return m_olanlar; }
    KwAdvancedTable *atlananlar() const { return m_atlananlar; }

private:
    QCoro::Task<void> init();

    // Shared with the running init, which may finish after the page is gone.
    std::shared_ptr<SerilotSayimRaporuState> m_state;
    KwListeCercevesi *m_cerceve;
    QTabWidget *m_sekmeler;
    // Both tables are made in the constructor and filled together.
    KwAdvancedTable *m_olanlar;
    KwAdvancedTable *m_atlananlar;
};
