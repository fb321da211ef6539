/*
 * Keeps the installed folder layout, building the platform's own on first use, and implements the
 * layout that joins fixed names onto one root.
 */
#include "DosyaKonumlari.h"

#include <QDir>

namespace {
std::unique_ptr<DosyaKonumlari> &gecerli()
{
    static std::unique_ptr<DosyaKonumlari> k;
    return k;
}
} // namespace

const DosyaKonumlari &DosyaKonumlari::aktif()
{
    auto &k = gecerli();
    if (!k)
        k = platformVarsayilani();
    return *k;
}

void DosyaKonumlari::ayarla(std::unique_ptr<DosyaKonumlari> yeni)
{
    // Null is allowed: the next aktif() call then builds the platform default. References handed
    // out earlier end with the replaced object.
    gecerli() = std::move(yeni);
}

QString KokDosyaKonumlari::veritabaniKlasoru() const
{
    // filePath() adds no trailing slash, so a root of "/tmp/x" needs this to give "/tmp/x/v806/".
    return QDir(m_kok).filePath(QStringLiteral("v806")) + QLatin1Char('/');
}

QString KokDosyaKonumlari::hataGunlukleriKlasoru() const
{
    return QDir(m_kok).filePath(QStringLiteral("v806/hatagunlukleri"));
}

QString KokDosyaKonumlari::belgelerKlasoru() const
{
    return QDir(m_kok).filePath(QStringLiteral("belgeler"));
}
