#pragma once

#include <QList>
#include <functional>

// Where the business layer reaches the screens: its alerts, snack bars, pickers, loaders.
// Every one is installed here, once, when the program starts; a new one is added to
// tablo() and to kur() together.
class EkranBaglantilari
{
public:
    EkranBaglantilari() = delete;

    struct Baglanti
    {
        const char *ad;
        std::function<bool()> kurulu;
        std::function<void()> bosalt; // for the start-up test: back to nothing
    };

    static void kur();
    static const QList<Baglanti> &tablo();
};
