/*
 * Keeps the process list in use, made on first need, and counts the lines that name this program.
 */
#include "SurecListesi.h"

#include <QStringList>

namespace {
std::unique_ptr<SurecListesi> &kurulu()
{
    static std::unique_ptr<SurecListesi> s;
    return s;
}
} // namespace

const SurecListesi &SurecListesi::aktif()
{
    if (!kurulu())
        kurulu() = makineSurecListesi();
    return *kurulu();
}

void SurecListesi::ayarla(std::unique_ptr<SurecListesi> yeni)
{
    kurulu() = std::move(yeni);
}

bool SurecListesi::isAppAlreadyRunning()
{
    const SurecListesi &s = aktif();
    const std::optional<QString> metin = s.liste();
    const QString ad = s.programAdi();
    if (!metin || ad.isEmpty())
        return false;
    int sayi = 0;
    for (const QString &satir : metin->split(QLatin1Char('\n'))) {
        // A line counts once however often it holds the name: with lines a, b, a and the name a,
        // the third line brings the count to 2.
        if (satir.contains(ad) && ++sayi >= 2)
            return true;
    }
    return false;
}
