#pragma once

#include "RaporMalzemeEkstresiPageState.h"
#include "RaporSayfasi.h"

class QLabel;
class QPushButton;

// The material statement; the drawer picks the item, its check runs the query.
class RaporMalzemeEkstresiPage : public RaporSayfasi
{
    Q_OBJECT
public:
    explicit RaporMalzemeEkstresiPage(QWidget *parent = nullptr);

    RaporMalzemeEkstresiPageState &state() { return static_cast<RaporMalzemeEkstresiPageState &>(*m_back); }
    QLabel *urunSatiri() const { return m_altBaslik; }
    QPushButton *urunKutusu() const { return m_urun; }
    QCoro::Task<void> urunSec();

private:
    void urunuCiz();

    QLabel *m_altBaslik = nullptr;
    QPushButton *m_urun = nullptr;
};
