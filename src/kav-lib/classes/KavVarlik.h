#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Application assets ("assets/i18n/tr.json", "assets/sounds/..."): the "assets" folder
// beside the program, else the one of the source tree the program was built from.
class KavVarlik
{
public:
    KavVarlik() = delete;

    // The file of a path such as "assets/static/tasarim_katalog.html".
    static QString yol(const QString &varlik);
    static std::optional<QByteArray> oku(const QString &varlik);

    // Another folder that holds "assets" (tests); empty restores the default.
    static void kokAyarla(const QString &kok);
};
