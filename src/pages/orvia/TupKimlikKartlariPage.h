/*
 * Declares the page widget that shows the cylinder card list and serves as a picker. The page owns
 * a state object holding the rows, filters and search rules, while the page itself keeps the grid,
 * the search bar and the filter widgets. Taps, cell buttons and filter choices come in through the
 * public methods, several of them coroutines that can still be waiting after their caller has gone
 * on.
 */
#pragma once

#include "KwCell.h"
#include "TupKimlikKartlariPageState.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class KwAdvancedTable;
class KwListeCercevesi;
class KwSearchBar;
class QComboBox;
class QLabel;

// The cylinder card list, the near-test list, the passive list and the card picker.
class TupKimlikKartlariPage : public QWidget
{
    Q_OBJECT
public:
    explicit TupKimlikKartlariPage(TupKimlikKartlariArgumanlari a, QWidget *parent = nullptr);
    ~TupKimlikKartlariPage() override;

    // The reference lives only as long as the page, which owns the state.
    TupKimlikKartlariPageState &state() { return *m_state; }
    KwAdvancedTable *tablo() const { return m_tablo; }
    const KwCells &sutunlar() const { return m_sutunlar; }

    // What the grid's row tap, the group button and the cell buttons do.
    void satiraDokunuldu(const QVariantMap &satir);
    QCoro::Task<void> gazKullanimAc(QVariantMap ilkSatir);
    QCoro::Task<void> barkodAc(QVariantMap satir);
    QCoro::Task<void> yeniKart();
    QCoro::Task<void> turSec();
    QCoro::Task<void> musteriSec(bool sahip);

    static std::optional<QColor> testBaslikRengi(const QDateTime &tarih, const QDateTime &simdi);

private:
    void yenile();
    void filtreleriYenile();
    QWidget *cekmeceKur(KwListeCercevesi *cerceve);

    std::unique_ptr<TupKimlikKartlariPageState> m_state;
    KwCells m_sutunlar;
    KwAdvancedTable *m_tablo = nullptr;
    KwSearchBar *m_arama = nullptr;
    QLabel *m_indirilmedi = nullptr;
    QLabel *m_tur = nullptr;
    QLabel *m_musteri = nullptr;
    QLabel *m_sahip = nullptr;
    QComboBox *m_depo = nullptr;
    QComboBox *m_hareket = nullptr;
    QVariantMap m_parametreler;
};
