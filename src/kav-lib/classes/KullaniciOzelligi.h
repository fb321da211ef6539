#pragma once

#include <QString>
#include <QVariantMap>

// A user's properties (OZELLIK_JSON, or the rights merged from it) as kept on disk: the
// notification mail password enciphered. `ac` gives it back in clear, and an old clear value
// as it stands. The local store and the rights read them, so this sits in their layer, below
// the user record.
namespace KullaniciOzelligi {

QVariantMap sakla(QVariantMap ozellik);
QVariantMap ac(QVariantMap ozellik);
// The same on the JSON text; a text with nothing to change comes back as it stands.
QString metniSakla(const QString &metin);
QString metniAc(const QString &metin);

} // namespace KullaniciOzelligi
