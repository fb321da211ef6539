#pragma once

#include "KwCell.h"
#include "RaporlarBack.h"

// The serial and lot movements the service lists, with the amounts' total; loaded once.
class SeriLotHareketRaporPageState
{
public:
    QList<QVariantMap> satirlar;
    double toplam = 0;

    // An answer that is no list leaves no rows and a zero total.
    QCoro::Task<bool> slHareketRaporlariGetir();
    QString hataNedeni; // the service's text of the last refused run
    void getTotal();

    static KwCells sutunlar();

    RaporlarBack back;
};
