#pragma once

#include "HedefAnalizBack.h"
#include "KavEnumlar.h"
#include "RaporSayfasiBack.h"

#include <QDate>
#include <QList>
#include <QVariantMap>

// The salesman targets with a search; in single-choice mode a picker that hands one back.
class PlasiyerHedefleriPageState
{
public:
    PlasiyerHedefleriPageState(EnmSayfaTip tip, QList<qint64> haricler);

    const EnmSayfaTip tip;
    const QList<qint64> haricler;
    QString aranan;
    QList<QVariantMap> hedefler;

    // The list for the search text, without the excluded targets. False when a newer load
    // overtook this one.
    QCoro::Task<bool> veriGetir();

    // The row's title and its period, "01.01.2024 - 01.01.2025"; a date that does not read
    // as one shows as `bugun`.
    static QString baslik(const QVariantMap &hedef);
    static QString donem(const QVariantMap &hedef, QDate bugun = QDate::currentDate());

    HedefAnalizBack back;

private:
    RaporSirasi m_sira;
};
