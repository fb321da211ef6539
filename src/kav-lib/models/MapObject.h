#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// One marker handed to an embedded web map page.
struct MapObject
{
    QList<double> coords; // latitude, longitude
    bool setCenter = false;
    QString grup = QStringLiteral("0");
    bool draggable = false;
    QString iconPreset = QStringLiteral("islands#dotIcon");
    QString iconGlyph;
    QString iconColor = QStringLiteral("red");
    QString iconCaptionMaxWidth;
    QString iconCaption;
    QString ballonContent;

    QVariantMap toJson() const;
};
