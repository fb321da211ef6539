/*
 * Makes map bridges through an installed factory and falls back to one that ignores its calls, so
 * callers need no null check.
 */
#include "PersonelHaritasi.h"

namespace {

class BosHarita : public PersonelHaritasi
{
public:
    void htmlYukle(const QString &) override { }
    void cagir(const QString &, const QString &) override { }
};

PersonelHaritasi::Uretici &uretici()
{
    static PersonelHaritasi::Uretici u;
    return u;
}

} // namespace

std::unique_ptr<PersonelHaritasi> PersonelHaritasi::olustur()
{
    // The fallback serves both cases: no factory set, or a factory that returned null.
    if (uretici())
        if (auto h = uretici()())
            return h;
    return std::make_unique<BosHarita>();
}

void PersonelHaritasi::ureticiAyarla(Uretici u)
{
    uretici() = std::move(u);
}
