#pragma once

#include "RaporlarBack.h"

#include <QList>
#include <QVariantMap>

// The received service invoice lines as one total per service code.
class HizmetGelirGiderPageState
{
public:
    HizmetGelirGiderPageState();

    // The report service's own defaults apply to every other field.
    QVariantMap filtre;
    // {CODE, IS_DEFINITION, LINENET}
    QList<QVariantMap> satirlar;

    static QList<QVariantMap> toplamlar(const QList<QVariantMap> &cevap);
    // False, with no rows, when the call failed.
    QCoro::Task<bool> init();
    QString hataNedeni; // the service's text of the last refused run

    RaporlarBack back;
};
