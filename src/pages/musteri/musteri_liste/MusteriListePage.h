#pragma once

#include "MusteriListePageState.h"

#include <QWidget>

class KwSearchBar;
class QFrame;
class QLabel;
class QToolButton;
class QVBoxLayout;

// The customer list: the customer menu, the cylinder dispatch entry and the customer
// picker of other screens, by its mode.
class MusteriListePage : public QWidget
{
    Q_OBJECT
public:
    explicit MusteriListePage(int mod, QWidget *parent = nullptr);

    MusteriListePageState &state() { return *m_state; }
    KwSearchBar *arama() const { return m_arama; }
    QFrame *filtreCekmecesi() const { return m_cekmece; }

private:
    void ciz();
    QWidget *satirYap(const QVariantMap &satir);
    void cekmeceAlanlari(QVBoxLayout *k);

    MusteriListePageState *m_state;
    KwSearchBar *m_arama;
    QLabel *m_siralamaAdi;
    QToolButton *m_bakiye;
    QVBoxLayout *m_satirlar;
    QFrame *m_cekmece;
    QToolButton *m_secimButonu = nullptr;
};
