#include "AlanSifreleme.h"

#include "OrtakNative.h"

#include <QDebug>

namespace {
AlanSifreleme::Sifreleyici &etkin()
{
    // Passwords are never sent in this form: each gets its own random IV.
    static AlanSifreleme::Sifreleyici f = &OrtakNative::yerelAlanSifrele;
    return f;
}
} // namespace

QString AlanSifreleme::sifrele(const QString &acik)
{
    if (!etkin()) {
        qWarning("AlanSifreleme: no encrypter installed; the password is not stored");
        return QString();
    }
    return etkin()(acik);
}

QString AlanSifreleme::coz(const QString &saklanan)
{
    // the random-IV form of yerelAlanSifrele; any other text is an old clear value
    if (!saklanan.startsWith(QLatin1String("r1:")))
        return saklanan;
    return OrtakNative::alanCoz(saklanan);
}

void AlanSifreleme::ayarla(Sifreleyici sifreleyici)
{
    etkin() = std::move(sifreleyici);
}

bool AlanSifreleme::hazir()
{
    return bool(etkin());
}
