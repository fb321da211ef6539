#pragma once

#include "KasaRaporlariPageState.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class KwSearchBar;
class QVBoxLayout;

// The cash report: balance cards over the movement grid, the filter in a dialog.
class KasaRaporlariPage : public QWidget
{
    Q_OBJECT
public:
    explicit KasaRaporlariPage(QWidget *parent = nullptr);
    ~KasaRaporlariPage() override;

    KasaRaporlariPageState &state() { return *m_state; }
    KwSearchBar *arama() const { return m_arama; }
    // Opens the filter for "iconFiltre" and, once it has closed, fetches both parts again.
    QCoro::Task<void> filtreAc(QString iconId);

private:
    // Asks for the balances and the movements afresh; each part fills in when it answers.
    void ciz();
    QCoro::Task<void> yukle(quint64 no, QPointer<QWidget> bekle);

    std::shared_ptr<KasaRaporlariPageState> m_state;
    KwSearchBar *m_arama = nullptr;
    QVBoxLayout *m_liste = nullptr;
    quint64 m_calisma = 0;
};
