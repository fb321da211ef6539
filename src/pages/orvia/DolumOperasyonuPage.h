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

    DolumOperasyonuPageState *m_state;
    KwListeCercevesi *m_cerceve;
    KwSearchBar *m_arama;
    QVBoxLayout *m_ust = nullptr;
    QVBoxLayout *m_liste = nullptr;
    QVBoxLayout *m_alt = nullptr;
    QVariantMap m_parametreler;
    int m_odak = -1;
};
