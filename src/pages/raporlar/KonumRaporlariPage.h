#pragma once

#include "KonumRaporlariPageState.h"

#include <QWidget>
#include <memory>

class KwListeCercevesi;
class KwSearchBar;
class QPushButton;
class QVBoxLayout;

// The location report: a search bar, the entries newest first, the filter drawer.
class KonumRaporlariPage : public QWidget
{
    Q_OBJECT
public:
    explicit KonumRaporlariPage(KonumRaporlariPageState::Argumanlar a = {}, QWidget *parent = nullptr);

    KonumRaporlariPageState &state() { return *m_state; }
    KwListeCercevesi *cerceve() const { return m_cerceve; }
    KwSearchBar *arama() const { return m_arama; }
    QVBoxLayout *liste() const { return m_liste; }

    // The drawer's check: the search text as it stands goes with it; the drawer stays open.
    QCoro::Task<void> konumRaporlariGetir();
    QCoro::Task<void> cariSec();
    void personelSecildi(const QVariantList &l);

private:
    void cekmeceAlanlari(QVBoxLayout *k);
    void personelKutusu();
    void ciz();
    void cariCiz();
    // A failed run: one bar with the service's text over the entries kept from before.
    void hataGoster();

    std::shared_ptr<KonumRaporlariPageState> m_state;
    KwListeCercevesi *m_cerceve = nullptr;
    KwSearchBar *m_arama = nullptr;
    QVBoxLayout *m_liste = nullptr;
    QVBoxLayout *m_hataYeri = nullptr;
    QVBoxLayout *m_personelYeri = nullptr;
    QWidget *m_personel = nullptr;
    QPushButton *m_cari = nullptr;
};
