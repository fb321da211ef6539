#pragma once

#include "KavHttp.h"
#include "KwCell.h"
#include "Ortak.h"
#include "RaporlarBack.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QVariantMap>
#include <functional>
#include <qcoro/qcorotask.h>

// Cheques and bills with what has been paid of them; cariId below 1 is every customer.
class CekSenetRaporlariParcaliPageState
{
public:
    explicit CekSenetRaporlariParcaliPageState(qint64 cariId, const QDateTime &acilis = QDateTime::currentDateTime());

    bool tumMusteriler() const { return cariId < 1; }

    // TUTAR less TOPLAM_ODENEN (each 0 when absent), worked in millionths so no binary
    // fraction is left over: 1000.10 less 400.05 is 600.05.
    static double kalan(const QVariantMap &satir);
    // Red while nothing is paid, green once the amount is reached, orange between.
    static QColor kalanRengi(const QVariantMap &satir);
    static bool parcali(const QVariantMap &satir);
    // The shown values written into each row, so that sorting, search, grouping and export
    // find them: KALAN and ODEME_SEKLI ("Parçalı" / "Normal").
    static QList<QVariantMap> hazirla(QList<QVariantMap> satirlar);
    static KwCells sutunlar();

    QCoro::Task<bool> getCekSenetRaporlariParcali(QString aranan);

    QString hataNedeni; // the service's text of the last refused run

    qint64 cariId;
    Ortak ortak;
    RaporlarBack back;
    QVariantMap filtre;
    QList<QVariantMap> satirlar;
};

// The part payments of one cheque or bill.
class CekSenetParcaliOdemeHareketleriPageState
{
public:
    explicit CekSenetParcaliOdemeHareketleriPageState(QVariantMap satir);

    // KASA_BANKA: the cash register for PAYTYPE 1 or less, the bank above.
    static QList<QVariantMap> hazirla(QList<QVariantMap> hareketler);
    static KwCells sutunlar();

    // No loading overlay; false when the answer carried no list (the movements stay as
    // they were, `hataNedeni` holds the service's text).
    QCoro::Task<bool> parcaliCekSenetHareketleriMetod();

    QVariantMap satir;
    KavHttp http;
    QList<QVariantMap> hareketler;
    QString hataNedeni;
};
