/*
 * Draws a line whose switch shows the stored value alone. A click on the switch or the title hands
 * the wished value to the callback; setValue is what stores a value and moves the switch.
 */
#include "KwCheckBoxFormField.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

KwCheckBoxFormField::KwCheckBoxFormField(
    const QIcon &icon, const QString &text, bool value, std::function<void(bool)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_value(value)
    , m_onChanged(std::move(onChanged))
    , m_anahtar(new QCheckBox)
    , m_baslik(new QLabel(text))
{
    auto *satir = new QHBoxLayout(this);
    auto *ikon = new QLabel;
    ikon->setPixmap(icon.pixmap(24, 24));
    satir->addWidget(ikon);
    m_baslik->setObjectName(QStringLiteral("baslik"));
    m_baslik->installEventFilter(this);
    satir->addWidget(m_baslik, 1);
    m_anahtar->setObjectName(QStringLiteral("anahtar"));
    satir->addWidget(m_anahtar);
    connect(m_anahtar, &QCheckBox::clicked, this, [this](bool yeni) {
        // The position shown follows the screen's value, not the click.
        m_anahtar->setChecked(m_value);
        if (m_onChanged)
            m_onChanged(yeni);
    });
    // setChecked does not emit clicked, so this first fill does not reach the callback.
    setValue(value);
}

void KwCheckBoxFormField::setValue(bool value)
{
    m_value = value;
    m_anahtar->setChecked(value);
    m_baslik->setProperty("kwSecili", value);
    // A style rule that depends on kwSecili is looked up again when the label is polished anew.
    m_baslik->style()->unpolish(m_baslik);
    m_baslik->style()->polish(m_baslik);
}

bool KwCheckBoxFormField::eventFilter(QObject *o, QEvent *e)
{
    // With true stored, a release on the title reports false.
    if (o == m_baslik && e->type() == QEvent::MouseButtonRelease) {
        if (m_onChanged)
            m_onChanged(!m_value);
        return true;
    }
    return QWidget::eventFilter(o, e);
}
