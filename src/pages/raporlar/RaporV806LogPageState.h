#pragma once

#include "KavTarih.h"
#include "RaporSayfasiBack.h"

#include <functional>

// The deleted document lines that the log push sent to the service, searched there.
class RaporV806LogPageState : public RaporSayfasiBack
{
public:
    RaporV806LogPageState();

    // The moment a request goes out.
    std::function<KavTarih()> saat = &KavTarih::simdi;

    QCoro::Task<bool> logKayitlariMetod() { return raporGetir(); }
    KavHttp::Form form() const override;

    // The lines of an entry: the quantity with its unit and price, the user and customer, the time.
    static QString miktarSatiri(const QVariantMap &satir);
    static QString kisiSatiri(const QVariantMap &satir);
    // Empty when TARIH cannot be read as a date.
    static QString zamanMetni(const QVariantMap &satir);
};
