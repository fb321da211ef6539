#pragma once

#include "KavHttp.h"
#include "KwCell.h"

#include <QList>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

// The serial/lot counting against the ERP's stock, as two lists; loaded once.
class SerilotSayimRaporuState
{
public:
    QList<QVariantMap> sayimdaOlanlar;
    QList<QVariantMap> atlananlar;

    // Both lists, the second asked after the first answered; unless both answers carry a
    // list, both stay empty.
    QCoro::Task<bool> raporListeMetod();

    static KwCells sutunlar();

    KavHttp http;
};
