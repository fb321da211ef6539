/*
 * Declares a report widget that pairs a shared query state with an owned report frame and loads
 * through coroutines.
 */
#pragma once

#include "CariAlimSatimRaporPageState.h"

#include <QWidget>
#include <memory>

class KwAdvancedTable;
class RaporCercevesi;

// Customer purchases (tur 0) or sales turnover, one row per customer title.
class CariAlimSatimRaporPage : public QWidget
{
    Q_OBJECT
public:
    explicit CariAlimSatimRaporPage(int tur, QWidget *parent = nullptr);
    // Defined out of line because unique_ptr needs the complete RaporCercevesi type to delete it.
    ~CariAlimSatimRaporPage() override;

    CariAlimSatimRaporPageState &state() { return *m_state; }
    KwAdvancedTable *tablo() const;
    RaporCercevesi &cerceve() { return *m_cerceve; }

    QCoro::Task<void> cariRaporuGetir();

private:
    QCoro::Task<void> init();
    QCoro::Task<void> sonucuGoster(QCoro::Task<bool> sorgu);

    std::shared_ptr<CariAlimSatimRaporPageState> m_state;
    std::unique_ptr<RaporCercevesi> m_cerceve;
};
