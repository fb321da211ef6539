#pragma once

#include <QVariantList>
#include <QVariantMap>

// The list reads a few columns of every product row's first unit at each reset and at
// each sort; read in place, no map or list of the row is copied for it.
namespace StokSatiri {

// The first unit row of a product (its DETAYLAR), empty when it has none. A product whose
// details are not a list of maps is converted into `yedek`, which the answer then refers to.
inline const QVariantMap &ilkBirimi(const QVariantMap &urun, QVariantMap &yedek)
{
    const auto d = urun.constFind(QStringLiteral("DETAYLAR"));
    if (d != urun.cend() && d->typeId() == QMetaType::QVariantList) {
        const auto &l = *static_cast<const QVariantList *>(d->constData());
        if (l.isEmpty()) {
            yedek.clear();
            return yedek;
        }
        if (l.first().typeId() == QMetaType::QVariantMap)
            return *static_cast<const QVariantMap *>(l.first().constData());
    }
    yedek = urun.value(QStringLiteral("DETAYLAR")).toList().value(0).toMap();
    return yedek;
}

// The number of unit rows of a product.
inline qsizetype birimSayisi(const QVariantMap &urun)
{
    const auto d = urun.constFind(QStringLiteral("DETAYLAR"));
    if (d == urun.cend())
        return 0;
    if (d->typeId() == QMetaType::QVariantList)
        return static_cast<const QVariantList *>(d->constData())->size();
    return d->toList().size();
}

} // namespace StokSatiri
