#pragma once

#include "PersonelHaritasi.h"

#include <QPair>
#include <QStringList>

// Records what the page hands the map; the test plays the map's side with the signals.
class KayitPersonelHaritasi : public PersonelHaritasi
{
public:
    void htmlYukle(const QString &html) override { yuklenenler << html; }
    void cagir(const QString &fonksiyon, const QString &metin) override { cagrilar << qMakePair(fonksiyon, metin); }

    QStringList yuklenenler;
    QList<QPair<QString, QString>> cagrilar;

    QStringList metinler(const QString &fonksiyon) const
    {
        QStringList l;
        for (const auto &c : cagrilar)
            if (c.first == fonksiyon)
                l << c.second;
        return l;
    }
};
