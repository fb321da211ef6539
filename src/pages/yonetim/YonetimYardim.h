#pragma once

#include "KavDeger.h"
#include "KavMetin.h"
#include "Static.h"

#include <QString>
#include <QVariant>

// Small helpers the administration screens share.
namespace YonetimYardim {

using ::L;

inline QString dil(const char *anahtar)
{
    return Static::getLangData(QString::fromUtf8(anahtar));
}

// A missing or null value reads as "", never as "null".
inline QString metin(const QVariant &v)
{
    return KavDeger::bos(v) ? QString() : v.toString();
}

} // namespace YonetimYardim
