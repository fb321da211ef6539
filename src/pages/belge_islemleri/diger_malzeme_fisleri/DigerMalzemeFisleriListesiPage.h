/*
 * Declares the slip list page, whose widgets follow the state object it creates as its own child.
 */
#pragma once

#include "DigerMalzemeFisleriListesiPageState.h"

#include <QWidget>

class QFrame;
class QToolButton;
class QVBoxLayout;
class KwAdvancedTable;
class KwDateTime;
class KwSearchBar;

// The other material slips of the ERP in a grid; a row opens its detail.
class DigerMalzemeFisleriListesiPage : public QWidget
{
    Q_OBJECT
public:
    explicit DigerMalzemeFisleriListesiPage(QWidget *parent = nullptr);

    DigerMalzemeFisleriListesiPageState &state() { return *m_state; }
    QFrame *filtreCekmecesi() const { return m_cekmece; }
    KwAdvancedTable *tablo() const { return m_tablo; }
    KwSearchBar *arama() const { return m_arama; }
    QToolButton *ekleButonu() const { return m_ekle; }

private:
    void cekmeceAlanlari(QVBoxLayout *k);
    void ciz();

    // Created with the page as its parent, so Qt deletes it together with the page.
    DigerMalzemeFisleriListesiPageState *m_state;
    KwSearchBar *m_arama;
    KwAdvancedTable *m_tablo;
    QFrame *m_cekmece;
    KwDateTime *m_baslangic = nullptr;
    KwDateTime *m_bitis = nullptr;
    // Stays null when fisOlusturabilir() is false; the two date fields above are null just until
    // the drawer is filled.
    QToolButton *m_ekle = nullptr;
};
