#pragma once

#include <QString>
#include <QVariantMap>

// Values that come with the installation rather than with the code: cipher keys, the
// push provider's account, the SMS set-up account, outside addresses. They live in the
// file "kurulum.json" beside the program and are read once, at first use.
class KurulumAyarlari
{
public:
    KurulumAyarlari() = delete;

    static QString dosyaYolu(); // kurulum.json beside the program

    // The values in use: the file beside the program, read at the first call.
    static const QVariantMap &degerler();
    static QString deger(const QString &anahtar);

    // Replaces the values in use by those of another file (tests, tools). False when the
    // file cannot be read or is not a JSON object; the values are then empty.
    static bool dosyadanYukle(const QString &yol);
};
