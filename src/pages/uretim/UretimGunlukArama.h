#pragma once

#include "KwListeCercevesi.h"

#include <QPointer>
#include <QPushButton>

// The search bar of a one-day production list: the day's button at its right end opens the
// state's date picker (`tarihSec`), Enter searches (`ara`). The page writes the day on the
// button.
template <class State> QPushButton *gunlukAramaEkle(KwListeCercevesi *cerceve, State *state)
{
    QPointer<State> s(state);
    auto *tarih = new QPushButton;
    tarih->setObjectName(QStringLiteral("tarihButonu"));
    tarih->setFlat(true);
    QObject::connect(tarih, &QPushButton::clicked, tarih, [s] {
        if (s)
            s->tarihSec();
    });
    KwSearchBar::Ayarlar a;
    a.suffix = tarih;
    a.onSubmit = [s](const QString &t) {
        if (s)
            s->ara(t);
    };
    cerceve->aramaEkle(a, QStringLiteral("aramaAlani"));
    return tarih;
}
