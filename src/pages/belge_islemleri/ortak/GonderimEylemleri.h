#pragma once

#include "KwAppBar.h"
#include "Static.h"

#include <QToolButton>
#include <functional>

// The title-bar actions of the local document lists: "Kontrol" asks the ERP for the states
// of what was sent, the arrow sends what is waiting.
inline void gonderimEylemleriEkle(
    KwAppBar *bar, QObject *baglam, std::function<void()> kontrol, std::function<void()> gonder)
{
    constexpr char16_t gonderIkonu = 0xe163; // send
    QToolButton *k = bar->metinAksiyonu(Static::getLangData(QStringLiteral("Kontrol")), QStringLiteral("kontrolButonu"));
    QObject::connect(k, &QToolButton::clicked, baglam, std::move(kontrol));
    bar->ayracEkle();
    QToolButton *g = bar->ikonAksiyonu(gonderIkonu, QStringLiteral("gonderButonu"));
    QObject::connect(g, &QToolButton::clicked, baglam, std::move(gonder));
}
