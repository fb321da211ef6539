/*
 * Declares the page that shows the local and the ERP collections in two tabs, drawing from a state
 * object it owns as its child.
 */
#pragma once

#include "BelgeListesiTahsilatPageState.h"

#include <QWidget>

class QFrame;
class QVBoxLayout;
class KwSearchBar;

// Collections and payments: the local records with their send state, and the ERP's.
class BelgeListesiTahsilatPage : public QWidget
{
    Q_OBJECT
public:
    explicit BelgeListesiTahsilatPage(QWidget *parent = nullptr);

    BelgeListesiTahsilatPageState &state() { return *m_state; }
    QFrame *filtreCekmecesi() const { return m_cekmece; }

private:
    void ciz();
    KwSearchBar *aramaCubugu(bool erp);
    void cekmeceAlanlari(QVBoxLayout *k);

    // Created in the constructor with the page as parent, so state() is valid for the page's whole
    // life.
    BelgeListesiTahsilatPageState *m_state;
    QVBoxLayout *m_yerel;
    QVBoxLayout *m_erp;
    QFrame *m_cekmece;
    // Both tabs' search bars, kept so that text typed in one can be copied to the other.
    QList<KwSearchBar *> m_aramalar;
};
