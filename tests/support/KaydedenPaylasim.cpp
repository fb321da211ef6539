/*
 * Takes the share sheet's place and records hand-overs instead of sharing them.
 */
#include "KaydedenPaylasim.h"

KaydedenPaylasim *KaydedenPaylasim::kur()
{
    auto p = std::make_unique<KaydedenPaylasim>();
    // Taken before the move, which gives ownership of the recorder away.
    KaydedenPaylasim *ham = p.get();
    DosyaPaylasimi::ayarla(std::move(p));
    return ham;
}

QCoro::Task<void> KaydedenPaylasim::paylas(const QStringList &yollar, const QString &konu)
{
    paylasimlar.append({ yollar, konu });
    co_return;
}
