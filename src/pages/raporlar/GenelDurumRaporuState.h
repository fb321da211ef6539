#pragma once

#include "RaporlarBack.h"

#include <QList>
#include <QVariantMap>

// The company's assets and liabilities as the service computes them.
class GenelDurumRaporuState
{
public:
    QList<QVariantMap> aktifler;
    QList<QVariantMap> pasifler;
    double aktifToplam = 0;
    double pasifToplam = 0;
    // The service gives liabilities with their own sign, so the two totals are added.
    double genelDurum = 0;

    // Splits the rows by GIRIS_CIKIS (1 assets, 0 liabilities, others in neither).
    void ayir(const QList<QVariantMap> &satirlar);
    // False, with nothing changed, when the call failed; `hataNedeni` is then the service's
    // text, when it sent one.
    QCoro::Task<bool> raporGetir();
    // A call has succeeded: the figures are the service's, not the zeros of no answer.
    bool yuklendi = false;
    QString hataNedeni;

    RaporlarBack back;
};
