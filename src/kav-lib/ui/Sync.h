#pragma once

#include <QObject>
#include <qcoro/qcorotask.h>

// PLACEHOLDER: the synchronisation object's interface, so that screens build against it.
class Sync
{
public:
    Sync();
    ~Sync();

    QCoro::Task<void> veritabaniHazirla(bool drop);
    QCoro::Task<void> sunucuyaGonder(QObject *context = nullptr, bool kontrol = false, bool showLoading = false);
    QCoro::Task<void> sunucudanGetir(bool onlyPeriodic, bool skipPersonnel, QObject *context = nullptr,
                                     bool showLoading = false);
    QCoro::Task<void> getServiceVersion();
    QCoro::Task<void> sifirla(QObject *context, bool ilkKurulum = true, bool showLoading = false,
                              bool verileriYenidenYukle = true);
    int gitmeyenVeriKontrol() const;
    int gitmeyenHataliVeriKontrol() const;
    QCoro::Task<void> gonderAl();
};
