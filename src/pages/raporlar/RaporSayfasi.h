#pragma once

#include "RaporSayfasiBack.h"

#include <QWidget>
#include <memory>

class KwAdvancedTable;
class KwSearchBar;
class QLabel;
class RaporCercevesi;

// The screen of a report whose back is a RaporSayfasiBack: the title, the search bar as the
// report asks, the grid and its footer total. Pages add their drawer or row action.
class RaporSayfasi : public QWidget
{
    Q_OBJECT
public:
    ~RaporSayfasi() override;

    KwAdvancedTable *tablo() const;
    KwSearchBar *arama() const { return m_arama; }
    QLabel *toplamEtiketi() const { return m_toplam; }
    RaporCercevesi *cerceve() const { return m_cerceve.get(); }

    // Runs the report and redraws when its rows were taken.
    QCoro::Task<void> raporGetir();

protected:
    RaporSayfasi(std::shared_ptr<RaporSayfasiBack> back, QWidget *parent);
    virtual void ciz();

    std::shared_ptr<RaporSayfasiBack> m_back;

private:
    std::unique_ptr<RaporCercevesi> m_cerceve;
    KwSearchBar *m_arama = nullptr;
    QLabel *m_toplam = nullptr;
    quint64 m_calisma = 0;
};
