/*
 * Declares the page that ties the report state to its frame, drawer fields and footer labels. The
 * three public coroutines are the actions that wait for the service or for a picker; each one lets
 * the state do the work and then updates the widgets.
 */
#pragma once

#include "StokRaporlariPageState.h"

#include <QWidget>
#include <memory>

class KwAdvancedTable;
class KwSearchBar;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class RaporCercevesi;

// The stock movement report.
class StokRaporlariPage : public QWidget
{
    Q_OBJECT
public:
    explicit StokRaporlariPage(StokRaporlariPageState::Argumanlar a, QWidget *parent = nullptr);
    ~StokRaporlariPage() override;

    StokRaporlariPageState &state() { return *m_state; }
    KwAdvancedTable *tablo() const;
    KwSearchBar *arama() const { return m_arama; }
    RaporCercevesi *cerceve() const { return m_cerceve.get(); }
    QLabel *toplamTutarEtiketi() const { return m_toplamTutar; }
    QLabel *toplamMiktarEtiketi() const { return m_toplamMiktar; }

    QCoro::Task<void> raporGetir();
    QCoro::Task<void> stokKartiSec();
    QCoro::Task<void> ozelKodSec();

private:
    void cekmeceAlanlari(QVBoxLayout *k);
    void ciz();
    void toplamlariYaz();

    // Shared with running queries and with the drawer's callbacks, so it can outlive the page.
    std::shared_ptr<StokRaporlariPageState> m_state;
    std::unique_ptr<RaporCercevesi> m_cerceve;
    KwSearchBar *m_arama = nullptr;
    QLabel *m_toplamTutar = nullptr;
    QLabel *m_toplamMiktar = nullptr;
    // This pointer and the next two are set only when the drawer is built, so they are null in the
    // salesman's view.
    QPushButton *m_urun = nullptr;
    QLineEdit *m_ozelKod = nullptr;
    QVBoxLayout *m_personelYeri = nullptr;
    // The multiple choice's own list of the chosen users.
    QVariantList m_secilenPersoneller;
};
