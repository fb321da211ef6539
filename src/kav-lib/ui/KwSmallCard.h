#pragma once

#include "KwTiklanabilir.h"

#include <QColor>
#include <QIcon>
#include <functional>
#include <optional>

// A small tile: an icon, a title and an optional subtitle; a tap reports the empty text.
class KwSmallCard : public KwTiklanabilir
{
    Q_OBJECT
public:
    KwSmallCard(const QString &title, char16_t icon, const QColor &iconColor, std::function<void(QString)> onTap,
        std::optional<QString> subtitle = std::nullopt, QColor color = QColor(), QWidget *parent = nullptr);
};
