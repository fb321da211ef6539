/*
 * Declares the page that shows a state's monthly report; widgets write to the state, and init()
 * runs it and shows the result.
 */
#pragma once

#include "RaporHizmetGelirGiderV2PageState.h"

#include <QWidget>
#include <memory>

class KwAdvancedTable;
class KwInputField;
class KwSearchBar;
class QLabel;
class QPushButton;
class RaporCercevesi;

// Monthly income and expense reports: kind 0 expenses, 1 income, 3 employee expenses,
// 4 monthly sales, 5 monthly purchases.
class RaporHizmetGelirGiderV2Page : public QWidget
{
    Q_OBJECT
public:
    explicit RaporHizmetGelirGiderV2Page(int tur, QWidget *parent = nullptr);
    // Out of line because RaporCercevesi is only forward declared here.
    ~RaporHizmetGelirGiderV2Page() override;

    RaporHizmetGelirGiderV2PageState &state() { return *m_state; }
    KwAdvancedTable *tablo() const;
    RaporCercevesi &cerceve() { return *m_cerceve; }
    QLabel *toplamEtiketi() const { return m_toplam; }
    KwSearchBar *arama() const { return m_arama; }

    // Callers may drop the returned task; the run continues without it.
    QCoro::Task<void> init();
    void depoSecildi(const QString &nr);

private:
    void aramaDegisti(const QString &metin);

    // Shared with running queries and field callbacks, so it can outlive the page.
    std::shared_ptr<RaporHizmetGelirGiderV2PageState> m_state;
    std::unique_ptr<RaporCercevesi> m_cerceve;
    KwSearchBar *m_arama = nullptr;
    KwInputField *m_cekmeceArama = nullptr;
    QLabel *m_toplam = nullptr;
};
