#include "AlanSifreleme.h"

#include "OrtakNative.h"

#include <QDebug>

namespace {
AlanSifreleme::Sifreleyici &etkin()
{
    static AlanSifreleme::Sifreleyici f = &OrtakNative::alanSifrele;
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
