/*
 * Turns a map marker into a map of values whose keys the web page reads by name.
 */
#include "MapObject.h"

#include <QVariantList>

QVariantMap MapObject::toJson() const
{
    // The numbers keep their order, so latitude must come first: 41.0 and 28.9 become [41.0,
    // 28.9].
    QVariantList c;
    for (double d : coords)
        c << d;
    return {
        { QStringLiteral("coords"), c },
        { QStringLiteral("setCenter"), setCenter },
        { QStringLiteral("grup"), grup },
        { QStringLiteral("draggable"), draggable },
        { QStringLiteral("iconPreset"), iconPreset },
        { QStringLiteral("iconGlyph"), iconGlyph },
        { QStringLiteral("iconColor"), iconColor },
        { QStringLiteral("iconCaptionMaxWidth"), iconCaptionMaxWidth },
        { QStringLiteral("iconCaption"), iconCaption },
        { QStringLiteral("ballonContent"), ballonContent },
    };
}
