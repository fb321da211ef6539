#pragma once

#include <QVariant>

// A value written as text the way the service's rows show it: a missing value reads "null".
inline QString kwYazi(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("null");
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return v.toString();
}
