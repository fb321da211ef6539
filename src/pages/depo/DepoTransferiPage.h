#pragma once

#include "DepoTransferiPageState.h"

#include <QWidget>

class KwListeCercevesi;
class KwSearchBar;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

// Warehouse transfer: the slip under entry on the first tab (its header in the side panel),
// the ERP's past transfers on the second.
class DepoTransferiPage : public QWidget
{
    Q_OBJECT
public:
    explicit DepoTransferiPage(DepoTransferiArgumanlari argumanlar = {}, QWidget *parent = nullptr);
    DepoTransferiPageState *state() const { return m_state; }

private:
    void yenile();
    void cekmeceyiKur();
    void cariCiz();
    void depoKutulariCiz(QVBoxLayout *yer, const QString &onEk);
    void transferCiz();
    void gecmisCiz();

    DepoTransferiPageState *m_state;
    KwListeCercevesi *m_cerceve;
    KwSearchBar *m_arama;
    QToolButton *m_kaydetAc;
    QVBoxLayout *m_cekmece;
    QVBoxLayout *m_cariAlani = nullptr;
    QVBoxLayout *m_cekmeceDepolari = nullptr;
    QLineEdit *m_ozelKod = nullptr;
    QVBoxLayout *m_transfer;
    QVBoxLayout *m_gecmis;
};
