#pragma once

#include "MusteriExtrePageState.h"

#include <QWidget>
#include <memory>

class QVBoxLayout;
class KwAdvancedTable;

// A customer's account statement: firm and period, start date, currency, running
// balances, totals, the detail of a movement and the two PDFs.
class MusteriExtrePage : public QWidget
{
    Q_OBJECT
public:
    MusteriExtrePage(MusteriExtrePaylasimi extre, QVariantMap cari, QWidget *parent = nullptr);

    MusteriExtrePageState &state() { return *m_state; }
    std::shared_ptr<MusteriExtrePageState> statePtr() const { return m_state; }
    KwAdvancedTable *tablo() const { return m_tablo; }
    void build();

private:
    QWidget *ekstreListesiGetir();

    std::shared_ptr<MusteriExtrePageState> m_state;
    QVBoxLayout *m_govde = nullptr;
    QWidget *m_icerik = nullptr;
    KwAdvancedTable *m_tablo = nullptr;
    bool m_yenilemeBekliyor = false;
};
