#pragma once

#include <QIcon>
#include <QPushButton>
#include <functional>

// A filled or an outlined button. It acts only while enabled but keeps its look either
// way; screens that want a disabled look pass a style of their own.
class KwButton : public QPushButton
{
    Q_OBJECT
public:
    struct Ayarlar
    {
        bool elevated = true;
        QString child;
        QIcon icon;
        QString style; // a style sheet for this button; the kit's look when empty
        std::function<void()> onPressed;
        bool enabled = true;
    };

    explicit KwButton(Ayarlar a, QWidget *parent = nullptr);
    void setEtkin(bool enabled) { m_a.enabled = enabled; }

private:
    Ayarlar m_a;
};
