#pragma once

#include "BankaRaporlariState.h"

#include <QWidget>
#include <memory>

class KwAdvancedTable;
class KwDateTime;
class KwSearchBar;
class QVBoxLayout;
class RaporCercevesi;

// Bank status (tur 1) or bank movements (any other); the movements have a filter drawer
// with the dates and the bank.
class BankaRaporlari : public QWidget
{
    Q_OBJECT
public:
    explicit BankaRaporlari(int tur, QWidget *parent = nullptr);
    ~BankaRaporlari() override;

    BankaRaporlariState &state() { return *m_state; }
    KwAdvancedTable *tablo() const;
    KwSearchBar *arama() const { return m_arama; }
    RaporCercevesi *cerceve() const { return m_cerceve.get(); }

    QCoro::Task<void> getBankaRaporu();
    QCoro::Task<void> bankaSecModal();

private:
    void bankaSeciminiCiz();

    std::shared_ptr<BankaRaporlariState> m_state;
    std::unique_ptr<RaporCercevesi> m_cerceve;
    KwSearchBar *m_arama = nullptr;
    QVBoxLayout *m_bankaYeri = nullptr;
};
