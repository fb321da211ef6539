#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// The evaluator of the small C-family expressions that price-list conditions and campaign
// texts are written in: number and text literals, brackets, the one-operand - + ! ~, the
// two-operand * / % ~/ + - << >> & ^ | < <= > >= == != && || ??, and ?: . It knows no
// names and no calls: a word has no value (== with it is false, anything else an error),
// and calls, member access and indexing do not parse. Nothing in the text is ever run.
class IfadeDegerlendirici
{
public:
    // A number (double), a text (QString) or a truth value (bool); an invalid QVariant
    // for a word's missing value. Nothing on a parse or evaluation error, with the
    // reason in *hata when given.
    static std::optional<QVariant> degerlendir(const QString &ifade, QString *hata = nullptr);

    // The truth value of a condition; nothing when it does not parse, fails or is not a
    // truth value.
    static std::optional<bool> kosul(const QString &ifade);
    // The number an arithmetic text gives; nothing otherwise.
    static std::optional<double> sayi(const QString &ifade);

    // Brackets and operators nested deeper than this are refused, so a hostile text
    // cannot exhaust the stack.
    static constexpr int enFazlaDerinlik = 200;
};
