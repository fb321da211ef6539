#pragma once

#include <QString>

// The one place where the kit turns a language key into a text: the translation lookup,
// then the Turkish texts the kit shows, then the key itself.
namespace KwDil {
QString metin(const QString &anahtar);
} // namespace KwDil
