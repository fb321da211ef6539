#pragma once

#include "Static.h"

#include <QString>

// A text of the language file by its key. One definition for the screens, as with L().
inline QString dil(const char *anahtar)
{
    return Static::getLangData(QString::fromUtf8(anahtar));
}
