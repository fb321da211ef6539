#pragma once

#include <QString>
#include <functional>

class IslemSonucu;
class QWidget;

// Leaving a page that holds what it has not saved asks first. `degisti` tells whether it
// does; Yes leaves, No (the default, and Escape) stays on the page with what was typed.
// A page that saves closes itself (kwSayfaKapat) without the question.
void kwKaydedilmemisSor(QWidget *sayfa, std::function<bool()> degisti);

// What a failed save tells the user, in one message: the service's own text when it sent
// one (the general text otherwise), then whether anything was kept: nothing after a refusal,
// not known after a lost answer. It is written into the error log with `ne`, what was saved.
QString kwKayitHatasi(const QString &ne, const IslemSonucu &cevap);
