/*
 * Holds the process's camera service, building the platform default on first use and again after
 * null was installed.
 */
#include "KameraServisi.h"

namespace {
std::unique_ptr<KameraServisi> &kurulu()
{
    static std::unique_ptr<KameraServisi> s;
    return s;
}
} // namespace

KameraServisi &KameraServisi::aktif()
{
    if (!kurulu())
        kurulu() = platformVarsayilani();
    return *kurulu();
}

void KameraServisi::ayarla(std::unique_ptr<KameraServisi> yeni)
{
    kurulu() = std::move(yeni);
}
