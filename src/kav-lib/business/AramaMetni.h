#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// What a typed search text asks for: the code to look up and the quantity it carries.
struct AramaMetni
{
    QString metin;
    std::optional<double> miktar;
    bool hataliBarkod = false;
};

// Reads a typed or scanned search text: a quantity before "*" (or "+") when the parameters
// allow it, and the amount of a scale barcode by the company's scale settings.
AramaMetni aramaMetniCoz(const QString &metin, const QVariantMap &aramaParametreleri);
