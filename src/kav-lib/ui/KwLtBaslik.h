#pragma once

#include <QWidget>
#include <functional>

// A section header tile on a light tint of the theme colour.
class KwLtBaslik : public QWidget
{
    Q_OBJECT
public:
    // leading replaces the icon (a glyph drawn in the theme colour) when given.
    KwLtBaslik(const QString &title, QWidget *leading, char16_t icon, std::function<void()> onTap, bool divider,
        QWidget *parent = nullptr);
};
