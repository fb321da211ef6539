#pragma once

#include "BllBanka.h"
#include "KwCell.h"
#include "KwDialogs.h"
#include "Ortak.h"
#include "RaporlarBack.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// The bank report: tur 1 the balances of the bank accounts, any other the movements on them.
class BankaRaporlariState
{
public:
    explicit BankaRaporlariState(int tur, const QDateTime &acilis = QDateTime::currentDateTime());

    // {type, key, header} of the grid's columns, per kind (1 status, 2 movements).
    static const QMap<int, QVariantList> &sutunTanimlari();
    static KwCells sutunlar(int tur);
    // A date field's answer as a date at midnight; nothing when it reads as no date.
    static std::optional<QDateTime> tarihOku(const QVariant &v);

    // Replaces the rows with the answer; false when it carried none (the rows stay).
    QCoro::Task<bool> getBankaRaporu();
    QString hataNedeni; // the service's text of the last refused run
    // The local banks in the radio dialog "Banka"; a dismissed dialog chooses none.
    QCoro::Task<void> bankaSecModal(QWidget *context);

    int tur;
    RaporlarBack back;
    Ortak ortak;
    KwDialogs dialogs;
    BllBanka banka;
    // 1 January of the opening year at 00:00, and the opening moment.
    QDateTime tarih1;
    QDateTime tarih2;
    QString aranan;
    QList<QVariantMap> satirlar;
    std::optional<QVariantMap> seciliBanka;
};
