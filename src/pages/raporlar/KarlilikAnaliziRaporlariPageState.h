#pragma once

#include "KwCell.h"
#include "RaporlarBack.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// Profitability by item (tur 1), customer (2), invoice (3) or salesman (4): the service rows
// grouped by the definition's column and the currency, months summed, a grand-total row per
// currency last.
class KarlilikAnaliziRaporlariPageState
{
public:
    explicit KarlilikAnaliziRaporlariPageState(int tur);

    int tur;
    QDateTime tarih1 { QDate(2000, 1, 1), QTime(0, 0) };
    QDateTime tarih2 { QDate(2100, 1, 1), QTime(0, 0) };
    QString aranan;
    // {id, name, group: {key, field}, keys: [{key, field}]}
    QList<QVariantMap> tanimlar;
    QVariantMap tanim;
    // The grid rows, the grand totals last; empty while a run waits and after a failed one.
    QList<QVariantMap> satirlar;
    // The latest run failed; `hataNedeni` is the service's text of it, when it sent one.
    bool hata = false;
    QString hataNedeni;

    static const QStringList &ayAnahtarlari();
    static QList<QVariantMap> varsayilanTanimlar();
    // The keys of a grid row in their order: group field, "Doviz", the descriptive fields,
    // the months (not for definition 3), "Toplam".
    static QStringList alanlar(const QVariantMap &tanim);
    static KwCells sutunlar(const QVariantMap &tanim);
    // The months and "Toplam": the columns that hold amounts.
    static bool tutarAlani(const QString &alan);
    // The key that marks a grand-total row (one per currency, after the others).
    static const QString &genelToplamIsareti();
    static bool genelToplamMi(const QVariantMap &satir);
    // A month value as the amount it reads, rounded to the amount decimals; 0 when no number.
    static double ayDegeri(const QVariant &v);
    // The same with 10 to the power of the amount decimals given.
    static double ayDegeri(const QVariant &v, double carpan);
    static QList<QVariantMap> hesapla(const QVariantMap &tanim, const QList<QVariantMap> &servis);

    // True when this run is the latest one started: its outcome is what the page shows (no
    // rows when it failed). An older run that ends later changes nothing.
    QCoro::Task<bool> karlilikRaporuGetir();

    RaporlarBack back;

private:
    quint64 m_sonIstek = 0;
};
