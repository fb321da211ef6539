#pragma once

#include <QString>

// The one place where the kit turns a language key into a text. It knows the Turkish texts
// the kit shows and otherwise yields the key itself, like the translation lookup will.
namespace KwDil {
QString metin(const QString &anahtar);
} // namespace KwDil
