#pragma once

#include <QMetaType>
#include <QVariant>
#include <QVariantMap>
#include <memory>

// One map that an entry screen and the forms it opens edit together: what a form wrote
// stays in the screen's map even when the form is dismissed.
using OrtakHarita = std::shared_ptr<QVariantMap>;
Q_DECLARE_METATYPE(OrtakHarita)

// The shared map under `anahtar` of a page's arguments; a plain map given there is copied
// into a new one, and nothing given makes an empty one.
inline OrtakHarita ortakHarita(const QVariantMap &argumanlar, const QString &anahtar)
{
    const QVariant v = argumanlar.value(anahtar);
    if (v.canConvert<OrtakHarita>()) {
        if (OrtakHarita h = v.value<OrtakHarita>())
            return h;
    }
    return std::make_shared<QVariantMap>(v.toMap());
}
