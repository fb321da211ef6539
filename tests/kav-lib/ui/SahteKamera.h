#pragma once

#include "KameraServisi.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A camera for tests: yields the fixture pictures in turn and records every request.
struct SahteKameraAyari
{
    QList<KameraTanimi> kameralar;
    std::optional<KameraHatasi> acilisHatasi;
    double minOfset = -2, maxOfset = 2, minZoom = 1, maxZoom = 4;
    QList<FlashModu> reddedilenFlashlar;
    int cekimGecikmesiMs = 0;
    QStringList kayit; // "ac:<id>", "flash:<n>", "zoom:<x>", "ofset:<x>", "pozlamaNoktasi:...", "birak:<id>"
    QTemporaryDir klasor;
    int cekilen = 0;
};

class SahteKameraServisi : public KameraServisi
{
public:
    explicit SahteKameraServisi(std::shared_ptr<SahteKameraAyari> a)
        : m_a(std::move(a))
    {
    }
    QList<KameraTanimi> kameralar() override { return m_a->kameralar; }
    std::unique_ptr<KavKamera> ac(const KameraTanimi &tanim, CozunurlukSinifi sinif, bool jpeg, bool ses) override;

private:
    std::shared_ptr<SahteKameraAyari> m_a;
};
