#pragma once

#include "KarlilikAnaliziRaporlariPageState.h"

#include <QWidget>
#include <memory>

class KwAdvancedTable;
class KwSearchBar;
class QPushButton;
class RaporCercevesi;

// Profitability analysis; tur is the id of the analysis definition.
class KarlilikAnaliziRaporlariPage : public QWidget
{
    Q_OBJECT
public:
    explicit KarlilikAnaliziRaporlariPage(int tur, QWidget *parent = nullptr);
    ~KarlilikAnaliziRaporlariPage() override;

    KarlilikAnaliziRaporlariPageState &state() { return *m_state; }
    KwAdvancedTable *tablo() const;
    KwSearchBar *arama() const { return m_arama; }

    QCoro::Task<void> karlilikRaporuGetir();
    // Picks the start (true) or end date and runs again; a cancel changes nothing.
    QCoro::Task<void> tarihSec(bool baslangic);

private:
    void ciz();

    std::shared_ptr<KarlilikAnaliziRaporlariPageState> m_state;
    std::unique_ptr<RaporCercevesi> m_cerceve;
    KwSearchBar *m_arama = nullptr;
    QPushButton *m_baslangic = nullptr;
    QPushButton *m_bitis = nullptr;
};
