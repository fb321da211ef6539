/*
 * Puts one push button in a widget with a 5-pixel margin below it, and runs the callback given at
 * construction on each click.
 */
#include "KwOutlineButtonPad.h"

#include "KwTema.h"

#include <QPushButton>
#include <QVBoxLayout>

KwOutlineButtonPad::KwOutlineButtonPad(
    const QIcon &icon, const QString &text, const QColor &color, std::function<void()> onPressed, QWidget *parent)
    : QWidget(parent)
    , m_buton(new QPushButton(icon, text))
{
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 5);
    m_buton->setObjectName(QStringLiteral("kwOutlineButtonPad"));
    // In a dialog a push button is auto-default unless told otherwise, so Enter could press it.
    m_buton->setAutoDefault(false);
    m_buton->setStyleSheet(KwTema::renkliCizgiButonStili(color));
    kolon->addWidget(m_buton);
    connect(m_buton, &QPushButton::clicked, this, [onPressed] {
        if (onPressed)
            onPressed();
    });
}
