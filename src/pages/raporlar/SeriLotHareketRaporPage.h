/*
 * Declares a widget that pairs a shared report state with the frame and the total label that draw
 * it.
 */
#pragma once

#include "SeriLotHareketRaporPageState.h"

#include <QWidget>
#include <memory>

class KwAdvancedTable;
class QLabel;
class RaporCercevesi;

// The serial/lot movement listing; the argument is the menu's and changes nothing.
class SeriLotHareketRaporPage : public QWidget
{
    Q_OBJECT
public:
    explicit SeriLotHareketRaporPage(qint64 id = -1, QWidget *parent = nullptr);
    ~SeriLotHareketRaporPage() override;

    SeriLotHareketRaporPageState &state() { return *m_state; }
    KwAdvancedTable *tablo() const;
    QLabel *toplamEtiketi() const { return m_toplam; }

private:
    QCoro::Task<void> slHareketRaporlariGetir();
    void ciz();

    // Shared, so that a running load can outlive the page.
    std::shared_ptr<SeriLotHareketRaporPageState> m_state;
    std::unique_ptr<RaporCercevesi> m_cerceve;
    // Made in the constructor and handed to the table as its footer.
    QLabel *m_toplam;
};
