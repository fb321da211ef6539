#pragma once

#include "KavKayit.h"

#include <QList>

class M_KATEGORI : public KavKayitSablonu<M_KATEGORI>
{
public:
    static const KayitTanimi &tanim();

    // The items of a category row: the integers of its URUNLER array (NULL as "[]").
    static QList<qint64> urunler(const QVariantMap &satir);
    // Stored rows are read as maps.
    static M_KATEGORI fromJson(const QVariantMap &) = delete;
};
