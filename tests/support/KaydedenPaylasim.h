#pragma once

#include "DosyaPaylasimi.h"

#include <QList>
#include <QString>
#include <QStringList>

// Records what is handed to the share sheet: each hand-over's paths and subject.
class KaydedenPaylasim : public DosyaPaylasimi
{
public:
    struct Paylasim
    {
        QStringList yollar;
        QString konu;
    };

    // Installs a new recorder as the active share sheet and returns it.
    static KaydedenPaylasim *kur();

    QCoro::Task<void> paylas(const QStringList &yollar, const QString &konu) override;

    QList<Paylasim> paylasimlar;
};
