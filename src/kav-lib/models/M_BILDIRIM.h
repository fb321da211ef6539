#pragma once

#include "KayitTanimi.h"

#include <QVariantMap>

// Rows of M_BILDIRIM are written and read as maps; the class gives the create text only.
class M_BILDIRIM
{
public:
    static const KayitTanimi &tanim();
    static QString TableQuery() { return tanim().tableQuery(); }

    // Whether a template row serves the module and applies to the user: both numbers must
    // stand between commas of their arrays, the brackets counting as commas.
    static bool uygulanir(const QVariantMap &satir, qint64 modul, qint64 kullaniciId);
};
