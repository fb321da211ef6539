#pragma once

// Small readers that the retail screen state's files share.

#include "KavMetin.h"
#include "Static.h"

#include <QString>
#include <QVariantMap>

namespace PerakendeYardimci {

using ::L;

inline bool ayarAcik(const QVariantMap &ayarlar, const char *ad)
{
    const QVariant v = ayarlar.value(L(ad));
    if (v.typeId() == QMetaType::QString)
        return v.toString() == L("true") || v.toString() == L("1");
    return v.toBool();
}

inline QString dil(const char *anahtar)
{
    return Static::getLangData(L(anahtar));
}

// The local store's key of the parked sale whose copy waits to be written.
inline const QString kBekleyenKopya = QStringLiteral("PERAKENDE_BEKLEYEN_KOPYA");

constexpr qint64 kTrCode = 7;
constexpr qint64 kMType = 2;

} // namespace PerakendeYardimci
