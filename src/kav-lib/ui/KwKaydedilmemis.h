#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <tuple>

class IslemSonucu;
class QWidget;

// Leaving a page that holds what it has not saved asks first. `degisti` tells whether it
// does; Yes leaves, No (the default, and Escape) stays on the page with what was typed.
// A page that saves closes itself (kwSayfaKapat) without the question.
void kwKaydedilmemisSor(QWidget *sayfa, std::function<bool()> degisti);

// Whether what a page holds is what it read or last saved, by value, so that `degisti` asks
// about values and not about keys pressed: a field typed in and erased holds "" where the
// record had nothing (absent, null or an empty list alike); a number and its text are the
// same number ("1,50" and 1.5, as the number field reads them); a list item by item, a
// record key by key. Any other difference, a space or a letter's case, is a change.
bool kwAyniDeger(const QVariant &a, const QVariant &b);

template <typename T>
bool kwAyniDeger(const std::optional<T> &a, const std::optional<T> &b)
{
    return kwAyniDeger(a ? QVariant::fromValue(*a) : QVariant(), b ? QVariant::fromValue(*b) : QVariant());
}

template <typename... T>
bool kwAyniDeger(const std::tuple<T...> &a, const std::tuple<T...> &b)
{
    return std::apply([&b](const auto &...x) {
        return std::apply([&x...](const auto &...y) { return (kwAyniDeger(x, y) && ...); }, b);
    }, a);
}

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
