#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>
#include <functional>

class QPushButton;

// A large outlined button in one colour, one of a pad of choices.
class KwOutlineButtonPad : public QWidget
{
    Q_OBJECT
public:
    KwOutlineButtonPad(const QIcon &icon, const QString &text, const QColor &color, std::function<void()> onPressed,
        QWidget *parent = nullptr);
    QPushButton *buton() const { return m_buton; }

private:
    QPushButton *m_buton;
};
