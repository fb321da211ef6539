#pragma once

#include <QWidget>

class DepoStokListePageState;
class DepoStokModeli;
class KwSearchBar;
class QListView;
class QVBoxLayout;

// The stock list of one warehouse, with the warehouse and category choices, the scan, the
// export and the way to a warehouse transfer.
class DepoStokListePage : public QWidget
{
    Q_OBJECT
public:
    explicit DepoStokListePage(QWidget *parent = nullptr);
    DepoStokListePageState *state() const { return m_state; }
    DepoStokModeli *model() const { return m_model; }

private:
    void yenile();

    DepoStokListePageState *m_state;
    DepoStokModeli *m_model;
    KwSearchBar *m_arama;
    QListView *m_liste;
    QVBoxLayout *m_hataAlani;
};
