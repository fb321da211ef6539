/*
 * Keeps the one installed barcode reader for the process; installing a new one swaps pointers, so
 * ownership of the old reader passes to the caller.
 */
#include "BarkodTarayici.h"

namespace {
std::unique_ptr<BarkodTarayici> &tarayici()
{
    static std::unique_ptr<BarkodTarayici> t;
    return t;
}
} // namespace

BarkodTarayici *BarkodTarayici::aktif()
{
    return tarayici().get();
}

std::unique_ptr<BarkodTarayici> BarkodTarayici::ayarla(std::unique_ptr<BarkodTarayici> yeni)
{
    std::swap(tarayici(), yeni);
    return yeni;
}
