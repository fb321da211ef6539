/*
 * Stacks a centred icon, a title and, if given, a subtitle in a column, and turns the base class's
 * click signal into a call of onTap.
 */
#include "KwSmallCard.h"

#include "KwIkon.h"
#include "KwTema.h"

#include <QLabel>
#include <QVBoxLayout>

KwSmallCard::KwSmallCard(const QString &title, char16_t icon, const QColor &iconColor,
    std::function<void(QString)> onTap, std::optional<QString> subtitle, QColor color, QWidget *parent)
    : KwTiklanabilir(parent)
{
    setObjectName(QStringLiteral("kwSmallCard"));
    // The selector names this object, so the name set above must stay the same; it also keeps the
    // background off the child labels, which are QFrames as well.
    if (color.isValid())
        setStyleSheet(
            QStringLiteral("QFrame#kwSmallCard { background: %1; border-radius: 8px; }").arg(KwTema::css(color)));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(8, 15, 8, 8);
    auto *ikon = new QLabel;
    ikon->setObjectName(QStringLiteral("kwSmallCardIkon"));
    ikon->setPixmap(KwIkon::pixmap(icon, iconColor, 40));
    ikon->setAlignment(Qt::AlignCenter);
    kolon->addWidget(ikon);
    auto *baslik = new QLabel(title);
    baslik->setObjectName(QStringLiteral("kwSmallCardBaslik"));
    baslik->setAlignment(Qt::AlignCenter);
    baslik->setWordWrap(true);
    kolon->addWidget(baslik);
    // An empty but present subtitle still adds a label.
    if (subtitle) {
        auto *alt = new QLabel(*subtitle);
        alt->setObjectName(QStringLiteral("kwSmallCardAltBaslik"));
        alt->setAlignment(Qt::AlignCenter);
        kolon->addWidget(alt);
    }
    // The callback is copied into the handler, and an unset one is ignored.
    connect(this, &KwTiklanabilir::tiklandi, this, [onTap] {
        if (onTap)
            onTap(QString());
    });
}
