#pragma once

#include "RaporOrtak.h"
#include "RaporlarBack.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>
#include <optional>

// The customer account movements of a date range with their totals.
class CariRaporlariPageState
{
public:
    // satisElemaniId above 0 fixes the report to that salesman (with the list) and hides the
    // salesman choice.
    CariRaporlariPageState(qint64 satisElemaniId, QList<qint64> satisElemaniListesi = {},
        std::optional<QDateTime> tarih1 = std::nullopt, std::optional<QDateTime> tarih2 = std::nullopt,
        bool smsModu = false);

    QVariantMap filtre;
    QList<QVariantMap> satirlar;
    QVariantMap toplamlar;
    QList<QVariantMap> satisElemanlari;
    bool smsModu;
    bool satisElemaniSecilir;

    // Replaces rows and totals; false, with nothing changed, when the answer is no report.
    QCoro::Task<bool> raporuYukle();
    QString hataNedeni; // the service's text of the last refused run
    // The local salesmen behind a first "Tümü" row.
    void satisElemanlariniOku();
    // A new module drops a transaction kind the drawer no longer offers.
    void modulSec(qint64 modul);
    // The transaction kinds the drawer offers for the chosen module; none for modules 0 or below.
    QVariantList islemTurleri() const;

    // Display texts of a row, with the report's decimals.
    static QString tutarBilgi(const QVariantMap &satir);
    static QString bolgeBilgi(const QVariantMap &satir);
    // The balance's money text and "(A)" above 0 after rounding, else "(B)".
    static QString bakiyeMetni(double bakiye);
    // The source document of a movement opens for these codes with a reference above 0.
    static bool detayAcilir(const QVariantMap &satir);
    static RaporOrtak::SmsIstegi smsIstegi(const QVariantMap &satir);
    static QString para(const QVariant &v);

    RaporlarBack back;
};
