#include "Sync.h"

Sync::Sync() = default;
Sync::~Sync() = default;

QCoro::Task<void> Sync::veritabaniHazirla(bool) { co_return; }
QCoro::Task<void> Sync::sunucuyaGonder(QObject *, bool, bool) { co_return; }
QCoro::Task<void> Sync::sunucudanGetir(bool, bool, QObject *, bool) { co_return; }
QCoro::Task<void> Sync::getServiceVersion() { co_return; }
QCoro::Task<void> Sync::sifirla(QObject *, bool, bool, bool) { co_return; }
int Sync::gitmeyenVeriKontrol() const { return 0; }
int Sync::gitmeyenHataliVeriKontrol() const { return 0; }
QCoro::Task<void> Sync::gonderAl() { co_return; }
