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

void AlanSifreleme::ayarla(Sifreleyici sifreleyici)
{
    etkin() = std::move(sifreleyici);
}

bool AlanSifreleme::hazir()
{
    return bool(etkin());
}
