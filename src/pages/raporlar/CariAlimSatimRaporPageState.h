#pragma once

#include "RaporlarBack.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>

// Sales (tur other than 0) or purchases turnover per customer title for a date range.
class CariAlimSatimRaporPageState
{
public:
    explicit CariAlimSatimRaporPageState(int tur, const QDateTime &acilis = QDateTime::currentDateTime());

    int tur;
    // tarih1, tarih2 (date-time texts), aranan, trCodeArray.
    QVariantMap filtre;
    QList<QVariantMap> satirlar;

    bool satisMi() const { return tur != 0; }
    // The rows summed per customer title, in the order each title first occurs.
    static QList<QVariantMap> cariBazinda(const QList<QVariantMap> &cevap);

    // Sets the transaction codes of the kind and runs the query.
    QCoro::Task<bool> init();
    // False, with the rows as they were, when the call failed.
    QCoro::Task<bool> cariRaporuGetir();
    QString hataNedeni; // the service's text of the last failed run

    RaporlarBack back;
};
