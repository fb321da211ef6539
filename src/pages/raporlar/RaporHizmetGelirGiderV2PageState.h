#pragma once

#include "KwCell.h"
#include "RaporlarBack.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVariantMap>
#include <functional>

// Invoice lines of the year pivoted by month: one row per service code (tur 0, 1),
// salesman (3) or customer (4, 5) with its yearly total and one column per month.
class RaporHizmetGelirGiderV2PageState
{
public:
    explicit RaporHizmetGelirGiderV2PageState(int tur, const QDateTime &acilis = QDateTime::currentDateTime());

    int tur;
    QVariantMap filtre;
    qint64 depoNr = -1;
    // {NR, NAME}, "Tümü" (-1) first.
    QVariantList depolar;
    // {LOGICALREF, DEFINITION_}, names deciphered.
    QList<QVariantMap> satisElemanlari;
    QList<QVariantMap> satirlar;
    double genelToplam = 0;
    // The search field's text.
    QString aranan;

    QString getTitle() const;
    // Display name and row key of each month, in calendar order.
    static const QList<QPair<QString, QString>> &aylar();
    KwCells sutunlar() const;

    void depolariOku();
    void satisElemanlariOku();
    QString satisElemaniGetir(const QVariant &ref) const;

    // The lines grouped by the kind's key in the order each key first occurs, with the
    // group's total in LINENET and each month's in its key.
    static QList<QVariantMap> pivotla(
        int tur, const QList<QVariantMap> &satirlar, const std::function<QString(const QVariant &)> &satisElemani);

    // Runs the report; false, with rows and total as they were, when the call failed.
    // The service's text of the last run that failed, when it sent one.
    QString hataNedeni;
    QCoro::Task<bool> init();
    // Warehouse names from the local warehouses, and the grand total.
    void ambarBilgisiGetir();

    RaporlarBack back;
};
