#pragma once

#include <QString>
#include <QVariant>

// The signed-in user's cylinder rights: YETKI_ROOT -> ORVIA of the stored rights document.
// A right counts only when it is the number 1; a missing one, 2 or the text "1" do not.
namespace OrviaYetkileri {
bool var(const QString &anahtar);
// The rights document's value as it stands, null when missing.
QVariant deger(const QString &anahtar);
bool yonetici(); // AUTH_ID 1
// Both deletes of the cylinder screens are under this right.
inline bool silebilir()
{
    return var(QStringLiteral("TUP_KIMLIK_KARTI_GAZ_KULLANIM_SILEBILSIN"));
}
} // namespace OrviaYetkileri
