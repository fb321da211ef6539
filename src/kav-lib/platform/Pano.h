#pragma once

#include <QString>

// The system clipboard.
namespace Pano {
void kopyala(const QString &metin);
QString metin();
} // namespace Pano
