#pragma once

#include "DolumOperasyonuPageState.h"

#include <QWidget>

class KwListeCercevesi;
class KwSearchBar;
class QVBoxLayout;

// The filling run screen: the ramp box, the scan field with its camera, the warehouse's
// cylinders and the search options, the cylinders of the run and the bottom bar.
class DolumOperasyonuPage : public QWidget
{
    Q_OBJECT
public:
    explicit DolumOperasyonuPage(QWidget *parent = nullptr);

    DolumOperasyonuPageState *state() const { return m_state; }

private:
    void yenile();
    void gruplariCiz();
    // The row of group `i`, placed at `konum` of the list (-1: at its end).
    void grupCiz(int i, int konum);

    DolumOperasyonuPageState *m_state;
    KwListeCercevesi *m_cerceve;
    KwSearchBar *m_arama;
    QVBoxLayout *m_ust = nullptr;
    QVBoxLayout *m_liste = nullptr;
    QVBoxLayout *m_alt = nullptr;
    QVariantMap m_parametreler;
    int m_odak = -1;
    // the version of the state's groups the list shows, and how many rows
    qint64 m_cizilenSurum = -1;
    qsizetype m_cizilenAdet = 0;
};
