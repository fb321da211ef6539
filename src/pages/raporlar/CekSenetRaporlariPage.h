#pragma once

#include "CekSenetRaporlariPageState.h"

#include <QWidget>
#include <memory>

class KwAdvancedTable;
class KwSearchBar;
class RaporCercevesi;

// The cheque and bill report; the filter dialog runs it, Enter in the search field does not.
class CekSenetRaporlariPage : public QWidget
{
    Q_OBJECT
public:
    explicit CekSenetRaporlariPage(QWidget *parent = nullptr);
    ~CekSenetRaporlariPage() override;

    CekSenetRaporlariPageState &state() { return *m_state; }
    KwAdvancedTable *tablo() const;
    KwSearchBar *arama() const { return m_arama; }

    QCoro::Task<void> getCekSenetRaporlari();
    // Opens the filter and, once it has closed, runs the report with the search text.
    QCoro::Task<void> filtreAc();

private:
    std::shared_ptr<CekSenetRaporlariPageState> m_state;
    std::unique_ptr<RaporCercevesi> m_cerceve;
    KwSearchBar *m_arama = nullptr;
};

// The search bar of both cheque reports: the filter button at its end and no action on Enter
// (the text goes with the next run).
KwSearchBar *cekSenetAramasi(RaporCercevesi *cerceve, std::function<void()> filtre);
