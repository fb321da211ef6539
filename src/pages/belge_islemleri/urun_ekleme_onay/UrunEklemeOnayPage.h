#pragma once

#include "UrunEklemeOnayPageState.h"

#include <QWidget>

class QToolButton;
class QVBoxLayout;

// Narrows a configurable product's variants by feature values and takes a quantity per
// variant; hands back the variants that received one.
class UrunEklemeOnayPage : public QWidget
{
    Q_OBJECT
public:
    UrunEklemeOnayPage(QVariantMap stokKarti, bool tekliSecim, QWidget *parent = nullptr);

    UrunEklemeOnayPageState &state() { return *m_state; }
    QCoro::Task<void> onayla();

private:
    void ciz();

    UrunEklemeOnayPageState *m_state;
    QVBoxLayout *m_ozellikler;
    QVBoxLayout *m_varyantlar;
    QToolButton *m_stok;
    QToolButton *m_genislet;
};
