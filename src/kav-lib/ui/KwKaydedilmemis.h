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

// The same for a screen whose failure message names what failed (`ne`, shown as given):
// `ne` on the first line, then the service's text when it sent one, then whether anything
// was kept; written into the error log as above.
QString kwIslemHatasi(const QString &ne, const IslemSonucu &cevap);
// A failed read (a record, a detail) that keeps nothing: `ne`, then the service's text when
// it sent one; written into the error log with it.
QString kwOkumaHatasi(const QString &ne, const IslemSonucu &cevap);
// The reason a failed answer gives a person: the service's own text, or that the service
// could not be reached; empty when neither is known (never the transport's own text).
QString kwHataNedeni(const IslemSonucu &cevap);
