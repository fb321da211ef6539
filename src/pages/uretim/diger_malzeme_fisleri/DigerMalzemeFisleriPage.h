#pragma once

#include "DigerMalzemeFisleriPageState.h"

#include <QWidget>

class KwListeCercevesi;
class KwSearchBar;
class QLineEdit;
class QVBoxLayout;

// Entry of one other material slip; closing the page in any way drops its pending lines.
class DigerMalzemeFisleriPage : public QWidget
{
    Q_OBJECT
public:
    explicit DigerMalzemeFisleriPage(QWidget *parent = nullptr);
    ~DigerMalzemeFisleriPage() override;

    DigerMalzemeFisleriPageState *state() const { return m_state; }

private:
    void ciz();
    void cekmeceyiKur();
    void cekmeceyiCiz();

    DigerMalzemeFisleriPageState *m_state;
    KwListeCercevesi *m_cerceve = nullptr;
    KwSearchBar *m_arama = nullptr;
    QVBoxLayout *m_liste = nullptr;
    QWidget *m_ekle = nullptr;
    QVBoxLayout *m_cekmece = nullptr;
    QVBoxLayout *m_depoAlani = nullptr;
    QLineEdit *m_fisNo = nullptr;
    QLineEdit *m_ozelKod = nullptr;
};
