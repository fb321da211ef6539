/*
 * Builds the bar once, in the constructor, as a single row: a prefix or a search button, the line
 * edit, then icon buttons or a suffix. After that it only forwards signals: edits go to onChanged,
 * Enter and optionally the search button to onSubmit, icon presses to onIconPressed. The callbacks
 * are looked up in m_a when a signal arrives, and an unset one is skipped.
 */
#include "KwSearchBar.h"

#include "KwDil.h"
#include "KwIkon.h"
#include "KwTema.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

KwSearchBar::KwSearchBar(Ayarlar a, QWidget *parent)
    : QFrame(parent)
    , m_a(std::move(a))
    , m_alan(new QLineEdit(m_a.text))
{
    setObjectName(m_a.asCard ? QStringLiteral("kwSearchBarKart") : QStringLiteral("kwSearchBarSerit"));
    setContentsMargins(0, 0, 0, altBosluk(m_a.asCard, m_a.bottomMargin));
    auto *satir = new QHBoxLayout(this);
    if (m_a.prefix) {
        satir->addWidget(m_a.prefix);
    } else {
        m_ara = new QToolButton;
        m_ara->setObjectName(QStringLiteral("araButonu"));
        m_ara->setIcon(KwIkon::ikon(KwIkon::ara, KwTema::renk()));
        m_ara->setAutoRaise(true);
        connect(m_ara, &QToolButton::clicked, this, [this] {
            // An unset option counts as false, so by default this press does nothing.
            if (m_a.submitOnSearchIcon.value_or(false) && m_a.onSubmit)
                m_a.onSubmit(m_alan->text());
        });
        satir->addWidget(m_ara);
    }
    m_alan->setObjectName(QStringLiteral("aramaAlani"));
    m_alan->setPlaceholderText(KwDil::metin(QStringLiteral("aranacak_kelimeyi_giriniz")));
    m_alan->setFrame(false);
    // setText from code is reported too, since textChanged does not need typing; the starting text
    // is not, being set before this connection.
    connect(m_alan, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (m_a.onChanged)
            m_a.onChanged(t);
    });
    connect(m_alan, &QLineEdit::returnPressed, this, [this] {
        if (m_a.onSubmit)
            m_a.onSubmit(m_alan->text());
    });
    satir->addWidget(m_alan, 1);
    if (!m_a.icons.isEmpty()) {
        // Icons win over a suffix: one passed alongside them is destroyed here, so the caller must
        // not use it afterwards.
        delete m_a.suffix;
        m_a.suffix = nullptr;
        for (const IkonButonu &b : std::as_const(m_a.icons)) {
            auto *tus = new QToolButton;
            tus->setObjectName(b.iconID);
            tus->setAutoRaise(true);
            tus->setIcon(b.icon);
            const QString id = b.iconID;
            connect(tus, &QToolButton::clicked, this, [this, id] {
                if (m_a.onIconPressed)
                    m_a.onIconPressed(id);
            });
            satir->addWidget(tus);
        }
    } else if (m_a.suffix) {
        satir->addWidget(m_a.suffix);
    }
    setFocusProxy(m_alan);
}
