#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The stored copies of the two settings documents (M_SETTINGS, M_SETTINGS_SISTEM) and
// how they are laid over the maps of Static. The settings repository reads and writes
// the rows; these functions hold the rules.
namespace AyarBelgeleri {

// Account passwords of the company document, as dotted paths; the stored copy holds
// them encrypted, the map in memory and the service's copy in clear.
const QStringList &sifreAnahtarlari();

// The JSON text of a company document for the stored copy: passwords encrypted,
// top-level keys in the order of the built-in document.
QByteArray sistemAyarlariSaklamaMetni(const QVariantMap &belge);
// The JSON text of the device settings for the stored copy, in build order.
QByteArray cihazAyarlariSaklamaMetni(const QVariantMap &belge);

// Lays a stored company copy (the JSON_VALUE text) over Static::ayarlarJsonSistem:
// passwords decrypted, merged, an empty KATALOG_TASARIM filled from its asset. False,
// and nothing changed, when the text is not a JSON object.
bool sistemAyarlariniUygula(const QVariant &jsonValue);
// The same for the device settings over Static::ayarlarJson.
bool cihazAyarlariniUygula(const QVariant &jsonValue);

} // namespace AyarBelgeleri
