#pragma once

#include <QString>
#include <functional>

// Every password and card number the client stores passes through sifrele. The field
// encryption installs its encrypter at start-up; without one nothing is stored, never the
// clear text.
class AlanSifreleme
{
public:
    using Sifreleyici = std::function<QString(const QString &)>;

    // A null text when no encrypter is installed (the password is then not stored).
    static QString sifrele(const QString &acik);
    // The clear text of a stored value; one in no enciphered form (kept before its field
    // was encrypted) comes back as it stands.
    static QString coz(const QString &saklanan);
    // An empty function restores the default.
    static void ayarla(Sifreleyici sifreleyici);
    static bool hazir();
};
