#pragma once

#include <QVariant>

// Readers of loosely typed record values, for rows where an empty text means "not given".
namespace KavDeger {

inline bool bos(const QVariant &v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// Holds nothing at all: absent, null, an empty text, an empty list or an empty record.
inline bool hicbirSey(const QVariant &v)
{
    if (bos(v))
        return true;
    switch (v.typeId()) {
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return v.toList().isEmpty();
    case QMetaType::QVariantMap:
        return v.toMap().isEmpty();
    default:
        return false;
    }
}

inline double sayi(const QVariant &v, double varsayilan = 0)
{
    if (bos(v))
        return varsayilan;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : varsayilan;
}

inline qint64 tamsayi(const QVariant &v, qint64 varsayilan = 0)
{
    if (bos(v))
        return varsayilan;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : varsayilan;
}

} // namespace KavDeger
