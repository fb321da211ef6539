#pragma once

#include "CekSenetRaporlariParcaliPageState.h"

#include <QWidget>
#include <memory>

class KwAdvancedTable;
class KwSearchBar;
class RaporCercevesi;

// Cheques and bills with their paid sums and remainders. For every customer (cariId below 1)
// with the title bar, the search field and the filter; for one customer the grid alone.
class CekSenetRaporlariParcaliPage : public QWidget
{
    Q_OBJECT
public:
    explicit CekSenetRaporlariParcaliPage(qint64 cariId, QWidget *parent = nullptr);
    ~CekSenetRaporlariParcaliPage() override;

    CekSenetRaporlariParcaliPageState &state() { return *m_state; }
    KwAdvancedTable *tablo() const { return m_tablo; }
    // None for one customer.
    KwSearchBar *arama() const { return m_arama; }

    QCoro::Task<void> getCekSenetRaporlariParcali();
    QCoro::Task<void> filtreAc();
    // A part-paid row opens its payments in a modal; any other row nothing.
    QCoro::Task<void> satiraDokunuldu(QVariantMap satir);

private:
    std::shared_ptr<CekSenetRaporlariParcaliPageState> m_state;
    std::unique_ptr<RaporCercevesi> m_cerceve;
    KwAdvancedTable *m_tablo = nullptr;
    KwSearchBar *m_arama = nullptr;
    // One customer's list has no frame: its failure bar sits over the grid.
    QWidget *m_hataYeri = nullptr;
};

// The part payments of one cheque or bill, titled by its number.
class CekSenetParcaliOdemeHareketleriPage : public QWidget
{
    Q_OBJECT
public:
    explicit CekSenetParcaliOdemeHareketleriPage(QVariantMap satir, QWidget *parent = nullptr);
    ~CekSenetParcaliOdemeHareketleriPage() override;

    CekSenetParcaliOdemeHareketleriPageState &state() { return *m_state; }
    KwAdvancedTable *tablo() const { return m_tablo; }

    QCoro::Task<void> parcaliCekSenetHareketleriMetod();

private:
    std::shared_ptr<CekSenetParcaliOdemeHareketleriPageState> m_state;
    KwAdvancedTable *m_tablo = nullptr;
    QWidget *m_hataYeri = nullptr;
};
