/*
 * Builds a push button from a settings struct and runs its callback on a click if the enabled flag
 * is set then.
 */
#include "KwButton.h"

KwButton::KwButton(Ayarlar a, QWidget *parent)
    : QPushButton(a.icon, a.child, parent)
    , m_a(std::move(a))
{
    setProperty("kwTur", m_a.elevated ? QStringLiteral("dolu") : QStringLiteral("cizgili"));
    setAutoDefault(false);
    if (!m_a.style.isEmpty())
        setStyleSheet(m_a.style);
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_a.enabled && m_a.onPressed)
            m_a.onPressed();
    });
}
