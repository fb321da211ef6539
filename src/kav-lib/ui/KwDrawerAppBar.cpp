/*
 * Builds a fixed-height strip in its constructor: a white filter icon and a translated title on
 * the left, the caller's actions pushed to the right by a stretch.
 */
#include "KwDrawerAppBar.h"

#include "KwIkon.h"
#include "Static.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>

KwDrawerAppBar::KwDrawerAppBar(const QList<QWidget *> &actions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("kwDrawerAppBar"));
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // gives it.
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(yukseklik);
    auto *golge = new QGraphicsDropShadowEffect(this);
    golge->setBlurRadius(8);
    golge->setOffset(0, 4);
    golge->setColor(Qt::gray);
    setGraphicsEffect(golge);
    auto *satir = new QHBoxLayout(this);
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(KwIkon::filtre, Qt::white));
    satir->addWidget(ikon);
    auto *metin = new QLabel(Static::getLangData(QStringLiteral("Filtre")));
    metin->setObjectName(QStringLiteral("baslik"));
    satir->addWidget(metin);
    satir->addStretch();
    for (QWidget *w : actions)
        satir->addWidget(w);
}
