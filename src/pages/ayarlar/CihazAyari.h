#pragma once

#include "Static.h"
#include "StaticVarsayilanlar.h"

#include <QString>
#include <QVariant>

// A device setting as its readers take it: an absent or null key reads as its built-in
// default, so a field shows what is in force.
inline QVariant cihazAyari(const QString &anahtar)
{
    const QVariant v = Static::ayarlarJson().value(anahtar);
    return v.isValid() && !v.isNull() ? v : StaticVarsayilanlar::cihazAyarlari().value(anahtar);
}
