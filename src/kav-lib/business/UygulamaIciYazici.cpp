/*
 * Keeps one process-wide printer in a function-local static, filled on first use with one that
 * prints nothing, so aktif can always return a reference.
 */
#include "UygulamaIciYazici.h"

namespace {
class YazmayanYazici : public UygulamaIciYazici
{
public:
    QCoro::Task<void> fisYazdir(FisYazdirmaIstegi) override { co_return; }
    QCoro::Task<MalTeslimFisi> mtmYazdir(MalTeslimFisiEkBilgiler, QList<M_ORDER_LINE>, bool) override
    {
        co_return MalTeslimFisi();
    }
};

std::unique_ptr<UygulamaIciYazici> &gecerli()
{
    static std::unique_ptr<UygulamaIciYazici> p;
    return p;
}
} // namespace

UygulamaIciYazici &UygulamaIciYazici::aktif()
{
    auto &p = gecerli();
    if (!p)
        p = std::make_unique<YazmayanYazici>();
    return *p;
}

void UygulamaIciYazici::ayarla(std::unique_ptr<UygulamaIciYazici> yeni)
{
    // The previous printer is destroyed here, ending any reference aktif gave out; after a null,
    // the next aktif creates the silent one again.
    gecerli() = std::move(yeni);
}
