/*
 * Lays out a clickable row, made of a leading element and a title, over an optional thin line. The
 * constructor does all the work, and afterwards only the tap signal runs code, by calling onTap.
 */
#include "KwLtBaslik.h"

#include "KwIkon.h"
#include "KwTema.h"
#include "KwTiklanabilir.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

KwLtBaslik::KwLtBaslik(
    const QString &title, QWidget *leading, char16_t icon, std::function<void()> onTap, bool divider, QWidget *parent)
    : QWidget(parent)
{
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->setSpacing(0);
    auto *kutu = new KwTiklanabilir;
    kutu->setObjectName(QStringLiteral("kwLtBaslik"));
    // A QWidget subclass may not paint its style sheet background without this attribute.
    kutu->setAttribute(Qt::WA_StyledBackground);
    auto *satir = new QHBoxLayout(kutu);
    if (leading) {
        satir->addWidget(leading);
    } else {
        auto *ikon = new QLabel;
        ikon->setObjectName(QStringLiteral("ikon"));
        // The theme colour is read once, at construction.
        ikon->setPixmap(KwIkon::pixmap(icon, KwTema::renk()));
        satir->addWidget(ikon);
    }
    auto *baslik = new QLabel(title);
    baslik->setObjectName(QStringLiteral("kwLtBaslikMetin"));
    baslik->setProperty("kwRol", QStringLiteral("temaKalin"));
    // The title takes the spare width, which keeps the leading element at the left.
    satir->addWidget(baslik, 1);
    kolon->addWidget(kutu);
    // An empty onTap is allowed: the tap then does nothing.
    connect(kutu, &KwTiklanabilir::tiklandi, this, [onTap] {
        if (onTap)
            onTap();
    });
    if (divider) {
        auto *cizgi = new QFrame;
        cizgi->setObjectName(QStringLiteral("ayrac"));
        cizgi->setFrameShape(QFrame::HLine);
        cizgi->setFixedHeight(1);
        kolon->addWidget(cizgi);
    }
}
