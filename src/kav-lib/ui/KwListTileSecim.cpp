/*
 * Builds a pressable tile from its settings, once, in the constructor. Whether the record is empty
 * decides both the text shown and the presence of the delete button. Presses are passed to the two
 * callbacks, and the tile itself changes nothing, so showing another record takes a new tile.
 */
#include "KwListTileSecim.h"

#include "KwIkon.h"
#include "KwTema.h"
#include "KwTiklanabilir.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

KwListTileSecim::KwListTileSecim(Ayarlar a, QWidget *parent)
    : QWidget(parent)
{
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *kutu = new KwTiklanabilir;
    kutu->setObjectName(QStringLiteral("kwListTileSecim"));
    auto *satir = new QHBoxLayout(kutu);
    if (!a.icon.isNull()) {
        auto *ikon = new QLabel;
        ikon->setPixmap(a.icon.pixmap(24, 24));
        satir->addWidget(ikon);
    }
    auto *metinler = new QVBoxLayout;
    auto *baslik = new QLabel(a.title);
    baslik->setObjectName(QStringLiteral("kwListTileBaslik"));
    metinler->addWidget(baslik);
    const bool secili = !a.record.isEmpty();
    // A record that lacks the key still counts as chosen: its text is blank, but the delete button
    // appears.
    auto *deger = new QLabel(secili ? a.record.value(a.key).toString() : Static::getLangData(a.placeholder));
    deger->setObjectName(QStringLiteral("kwListTileDeger"));
    metinler->addWidget(deger);
    satir->addLayout(metinler, 1);
    if (secili) {
        // Created only for a chosen record; otherwise silButonu() returns null.
        m_sil = new QToolButton;
        m_sil->setObjectName(QStringLiteral("silButonu"));
        m_sil->setAutoRaise(true);
        m_sil->setIcon(KwIkon::ikon(KwIkon::sil, KwTema::kirmizi()));
        // Copied out because the settings parameter ends with the constructor, while the press
        // comes later.
        auto onClear = a.onClear;
        connect(m_sil, &QToolButton::clicked, this, [onClear] {
            if (onClear)
                onClear();
        });
        satir->addWidget(m_sil);
    }
    auto onTap = a.onTap;
    connect(kutu, &KwTiklanabilir::tiklandi, this, [onTap] {
        if (onTap)
            onTap();
    });
    kolon->addWidget(kutu);
    if (a.divider) {
        auto *cizgi = new QFrame;
        cizgi->setObjectName(QStringLiteral("ayrac"));
        cizgi->setFrameShape(QFrame::HLine);
        kolon->addWidget(cizgi);
    }
}
