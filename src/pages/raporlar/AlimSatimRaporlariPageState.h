#pragma once

#include "RaporlarBack.h"

#include <QList>
#include <QVariantMap>
#include <optional>

// Sales (TUR_ID 0) and purchases (1) turnover per period and salesman.
class AlimSatimRaporlariPageState
{
public:
    AlimSatimRaporlariPageState(qint64 satisElemaniId, std::optional<QList<qint64>> satisElemaniListesi);

    qint64 satisElemaniId;
    QList<qint64> secilenler;
    QList<QVariantMap> satirlar;
    // The local users, for the administrator's salesman choice.
    QList<QVariantMap> satisElemanlari;

    static bool yonetici();
    // The answer rows of one kind in answer order, with the period as DONEM ("3/2024").
    static QList<QVariantMap> tabloSatirlari(const QList<QVariantMap> &satirlar, int tur);
    // The sum of one amount over the rows of one kind, each read as a typed amount.
    static double toplam(const QList<QVariantMap> &satirlar, int tur, const QString &alan);

    // False, with the rows as they were, when the call failed.
    QCoro::Task<bool> alimSatimRaporlariGetir();
    QString hataNedeni; // the service's text of the last refused run
    void satisElemanlariGetir();
    // The choice dialog's list; the salesman id stays as given.
    void satisElemanlariSecildi(const QVariantList &secilen);

    RaporlarBack back;
};
