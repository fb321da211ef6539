#pragma once

#include "KavMetin.h"
#include "Static.h"

#include <QString>
#include <QVariant>

// Small helpers the distribution screens share.
namespace DagitimYardim {

using ::L;

inline QString dil(const char *anahtar)
{
    return Static::getLangData(QString::fromUtf8(anahtar));
}

// A null value reads as "", never as "null".
inline QString metinHali(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace DagitimYardim
