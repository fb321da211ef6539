#pragma once

#include <QObject>
#include <functional>
#include <vector>

// Test classes register themselves so that one executable per folder can run any of them.
namespace KavTest {

struct Kayit {
    const char *ad;
    std::function<QObject *()> yap;
};

std::vector<Kayit> &kayitlar();

struct Kaydedici {
    Kaydedici(const char *ad, std::function<QObject *()> yap) { kayitlar().push_back({ad, std::move(yap)}); }
};

} // namespace KavTest

#define KAV_TEST(Sinif) \
    static KavTest::Kaydedici kavTestKaydedici_##Sinif(#Sinif, [] { return new Sinif; });
