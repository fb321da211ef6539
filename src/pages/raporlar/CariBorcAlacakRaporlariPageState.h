#pragma once

#include "KavLocalStorage.h"
#include "RaporOrtak.h"
#include "RaporlarBack.h"

#include <QList>
#include <QVariantMap>
#include <optional>

// Customers with their debit, credit and balance, narrowed by a salesman's customer codes.
class CariBorcAlacakRaporlariPageState
{
public:
    // tur: 0 debtors, 1 creditors, 2 both; satisElemani: the user row to start with.
    CariBorcAlacakRaporlariPageState(int tur, std::optional<QVariantMap> satisElemani = std::nullopt,
        bool smsModu = false);

    int tur;
    bool smsModu;
    QVariantMap filtre;
    QList<QVariantMap> satirlar;
    QList<QVariantMap> satisElemanlari;
    double toplam = 0;
    std::optional<qint64> secilenRef;
    QVariantMap secilenSatir;

    QString baslik() const;
    // Everyone for an administrator; else the user and those whose PARENT_ID is his ID.
    void satisElemanlariGetir();
    // The chosen salesman's customer codes into the filter. Nobody chosen: an administrator
    // sees every customer, anyone else his own codes.
    void kullaniciBilgisiGetir();
    // False, with rows and total unchanged, when the answer carries no rows.
    QCoro::Task<bool> getRaporlar(QString aranan);
    QString hataNedeni; // the service's text of the last failed run
    RaporOrtak::SmsIstegi smsIstegi(const QVariantMap &satir) const;

    RaporlarBack back;

private:
    std::optional<QVariantMap> m_verilen;
};
