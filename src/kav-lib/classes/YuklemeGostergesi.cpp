/*
 * Keeps one replaceable overlay for the whole program, creating a silent one on first use, and
 * lets AcikYukleme open it and close it once, whether through kapat() or its destructor.
 */
#include "YuklemeGostergesi.h"

namespace {
std::unique_ptr<YuklemeGostergesi> &gecerli()
{
    static std::unique_ptr<YuklemeGostergesi> g;
    return g;
}
} // namespace

YuklemeGostergesi &YuklemeGostergesi::aktif()
{
    auto &g = gecerli();
    if (!g)
        g = std::make_unique<YuklemeGostergesi>();
    return *g;
}

void YuklemeGostergesi::ayarla(std::unique_ptr<YuklemeGostergesi> yeni)
{
    gecerli() = std::move(yeni);
}

AcikYukleme::AcikYukleme(bool goster, const QString &text)
    : m_acik(goster)
{
    if (m_acik)
        YuklemeGostergesi::aktif().showLoading(text);
}

void AcikYukleme::kapat()
{
    if (!m_acik)
        return;
    m_acik = false;
    YuklemeGostergesi::aktif().kapat();
}
