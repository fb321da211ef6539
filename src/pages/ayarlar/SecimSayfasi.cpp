/*
 * Builds the frame shared by the choice pages: title bar on top, scrolling column in the middle,
 * close button below. It installs the layout of `sayfa` itself, so it must be called once, on a
 * page that has no layout yet.
 */
#include "SecimSayfasi.h"

#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwTema.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr char16_t onayIkonu = 0xe5ca; // check
}

QVBoxLayout *secimSayfasiKur(QWidget *sayfa, const QString &baslik)
{
    auto *kolon = new QVBoxLayout(sayfa);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->addWidget(new KwAppBar(sayfa, baslik));
    auto *icerik = new QWidget;
    auto *alanlar = new QVBoxLayout(icerik);
    alanlar->setContentsMargins(12, 8, 12, 8);
    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidget(icerik);
    // The stretch gives the scroll area the spare height, so the button row stays visible however
    // many fields there are.
    kolon->addWidget(kaydirma, 1);
    auto *alt = new QHBoxLayout;
    alt->setContentsMargins(12, 8, 12, 12);
    alt->addStretch(1);
    auto *tamam = new QToolButton;
    tamam->setObjectName(QStringLiteral("kapatButonu"));
    tamam->setIcon(KwIkon::ikon(onayIkonu, KwTema::renk(), 32));
    tamam->setIconSize(QSize(32, 32));
    QObject::connect(tamam, &QToolButton::clicked, sayfa, [sayfa] { kwSayfaKapat(sayfa); });
    alt->addWidget(tamam);
    kolon->addLayout(alt);
    // The column belongs to the scrolled widget; the caller adds its fields and a closing stretch,
    // and must not delete it.
    return alanlar;
}
