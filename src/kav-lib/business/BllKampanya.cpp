/*
 * Judges campaign conditions and computes discounts and free quantities from texts written with
 * P-codes. A text first gets its operators rewritten by divYaz, and for line conditions by
 * esitlikYaz; KodluMetin then puts the figures in place of the codes and works out DIV, and the
 * finished text goes to an evaluator. The same code can stand for different figures in different
 * methods. A text that cannot be evaluated makes a line condition false and makes a general
 * condition throw.
 */
#include "BllKampanya.h"

#include "IfadeDegerlendirici.h"
#include "KavHata.h"
#include "KavJson.h"
#include "OndalikMetin.h"
#include "Ortak.h"
#include "Static.h"

#include <QSet>
#include <QVector>
#include <cmath>

namespace {

// Anything that is not a number counts as 0, so a line with missing fields still adds up.
double sayi(const QVariant &v)
{
    return KavJson::sayiMi(v) ? v.toDouble() : 0.0;
}
QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}
// Keeps "not given" apart from 0, which sayi would merge.
std::optional<double> secimli(const QVariant &v)
{
    return KavJson::sayiMi(v) ? std::optional<double>(v.toDouble()) : std::nullopt;
}

// Gross and net of a line as the campaign figures take them: price not including VAT,
// wholesale trade code.
Price tutarlar(const QVariantMap &s)
{
    return Ortak::fiyatHesapla(sayi(s.value(QStringLiteral("PRICE"))), sayi(s.value(QStringLiteral("AMOUNT"))),
        sayi(s.value(QStringLiteral("VAT"))), sayi(s.value(QStringLiteral("DISCOUNT1"))),
        sayi(s.value(QStringLiteral("DISCOUNT2"))), sayi(s.value(QStringLiteral("DISCOUNT3"))),
        sayi(s.value(QStringLiteral("DISCOUNT4"))), sayi(s.value(QStringLiteral("DISCOUNT5"))),
        sayi(s.value(QStringLiteral("DISCOUNT6"))), 0, 8, secimli(s.value(QStringLiteral("ADDTAXCONVFACT"))),
        secimli(s.value(QStringLiteral("ADDTAXRATE"))), secimli(s.value(QStringLiteral("EFFECTKDV"))));
}

using Toplamlar = BllKampanya::SatirToplamlari;

Toplamlar topla(const QList<QVariantMap> &satirlar) { return BllKampanya::toplamlar(satirlar); }

// A campaign text under replacement: the codes are replaced only in what the
// administrator wrote, never inside a value inserted before.
class KodluMetin
{
public:
    explicit KodluMetin(const QString &t) { m_parcalar.append({ t, false }); }

    // Splits each written piece around the code and marks the value as inserted, so later calls
    // pass over it. With P1 as 150, "P1>=P4" becomes the inserted "150" and the written ">=P4".
    // The code is matched as plain text, so "P1" is also found inside "P114": callers replace the
    // longer code first. The code must not be empty, because the search moves on by its length.
    void degistir(const QString &kod, const QString &deger)
    {
        QList<Parca> yeni;
        for (const Parca &p : std::as_const(m_parcalar)) {
            if (p.eklenen) {
                yeni << p;
                continue;
            }
            qsizetype bas = 0;
            for (qsizetype i; (i = p.metin.indexOf(kod, bas)) >= 0; bas = i + kod.size()) {
                if (i > bas)
                    yeni.append({ p.metin.mid(bas, i - bas), false });
                yeni.append({ deger, true });
            }
            if (bas < p.metin.size())
                yeni.append({ p.metin.mid(bas), false });
        }
        m_parcalar = yeni;
    }
    void degistir(const QString &kod, double deger) { degistir(kod, ondalikMetin(deger)); }

    // DIV(a/b) becomes the integer part of a ÷ b; one that cannot be computed stays and
    // makes the text fail.
    QString bitir() const
    {
        QString t;
        // One flag per character remembers where it came from, so the letters DIV inside an
        // inserted value are not taken for the function.
        QVector<bool> eklenen;
        for (const Parca &p : m_parcalar) {
            t += p.metin;
            eklenen.resize(t.size(), p.eklenen);
        }
        QString sonuc;
        qsizetype i = 0;
        while (i < t.size()) {
            const qsizetype d = t.indexOf(QLatin1String("DIV"), i);
            if (d < 0) {
                sonuc += t.mid(i);
                break;
            }
            sonuc += t.mid(i, d - i);
            qsizetype ac = d + 3;
            while (ac < t.size() && t.at(ac).isSpace())
                ++ac;
            qsizetype kapa = -1;
            if (!eklenen.at(d) && ac < t.size() && t.at(ac) == QLatin1Char('(')) {
                // Counts brackets to find the one that closes DIV: in "DIV((7+2)/4)" the inner
                // pair is passed over and "(7+2)/4" is evaluated, giving 2.25 and then "(2)".
                int derinlik = 0;
                for (qsizetype j = ac; j < t.size(); ++j) {
                    if (t.at(j) == QLatin1Char('('))
                        ++derinlik;
                    else if (t.at(j) == QLatin1Char(')') && --derinlik == 0) {
                        kapa = j;
                        break;
                    }
                }
            }
            const auto bolum = kapa < 0 ? std::nullopt : IfadeDegerlendirici::sayi(t.mid(ac + 1, kapa - ac - 1));
            // Only the word itself is copied and the scan goes on right behind it, so a further
            // DIV in the rest is still tried.
            if (!bolum) {
                sonuc += QLatin1String("DIV");
                i = d + 3;
                continue;
            }
            // The brackets keep a negative result one operand: "3-DIV(-7/2)" becomes "3-(-3)", as
            // the cut goes toward zero.
            sonuc += QLatin1Char('(') + ondalikMetin(std::trunc(*bolum)) + QLatin1Char(')');
            i = kapa + 1;
        }
        return sonuc.trimmed();
    }

private:
    struct Parca
    {
        QString metin;
        bool eklenen;
    };
    QList<Parca> m_parcalar;
};

// The text up to a second DIV, the commas after the first turned into divisions.
QString divYaz(const QString &t)
{
    // Callers use this on the raw text, before any value is inserted, so commas inside values are
    // not touched. "DIV(P4,12)" becomes "DIV(P4/12)".
    if (!t.contains(QLatin1String("DIV")))
        return t;
    const QStringList parcalar = t.split(QLatin1String("DIV"));
    return parcalar.at(0) + QLatin1String("DIV") + QString(parcalar.at(1)).replace(QLatin1Char(','), QLatin1Char('/'));
}

// A condition writes equality as one "="; ">=" and "<=" stay.
QString esitlikYaz(const QString &t)
{
    // "P1=5" becomes "P1==5". The text has to use the single form, since both signs of a ready
    // "==" would be doubled.
    QString s;
    for (qsizetype i = 0; i < t.size(); ++i) {
        s += t.at(i);
        if (t.at(i) == QLatin1Char('=')
            && !(i > 0 && (t.at(i - 1) == QLatin1Char('>') || t.at(i - 1) == QLatin1Char('<'))))
            s += QLatin1Char('=');
    }
    return s;
}

// A special code as the inside of a text literal: it can never close the literal.
QString kacisli(const QString &kod)
{
    // The code A"B goes in as A\"B; the backslash itself is escaped too, so it cannot cancel the
    // one added before a quote.
    QString s;
    for (const QChar c : kod) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"') || c == QLatin1Char('\''))
            s += QLatin1Char('\\');
        s += c;
    }
    return s;
}

} // namespace

BllKampanya::BllKampanya() = default;

BllKampanya::SatirToplamlari BllKampanya::toplamlar(const QList<QVariantMap> &satirlar)
{
    // Net comes from araToplam and gross from toplam of the line's price. An empty list gives
    // zeros.
    Toplamlar t;
    for (const QVariantMap &s : satirlar) {
        const Price p = tutarlar(s);
        t.net += p.araToplam;
        t.brut += p.toplam;
        t.miktar += sayi(s.value(QStringLiteral("AMOUNT")));
    }
    return t;
}


BllKampanya::Calisma BllKampanya::calismaSekli()
{
    const QVariantMap &sistem = Static::ayarlarJsonSistem();
    const QVariant model = sistem.value(QStringLiteral("LOGO_MODEL"));
    const QVariant tur
        = sistem.value(QStringLiteral("REST_SERVIS_AYARLARI")).toMap().value(QStringLiteral("KAMPANYA_UYGULAMA_TURU"));
    // A setting that is no integer becomes -1 and matches no case. Model 1 runs locally whatever
    // the type says; model 2 needs type 2 for a local run or 1 for a dry run, so model 2 without a
    // type gives Yok.
    const qint64 m = KavJson::tamsayiMi(model) ? model.toLongLong() : -1;
    const qint64 t = KavJson::tamsayiMi(tur) ? tur.toLongLong() : -1;
    if (m == 1)
        return Calisma::Yerel;
    if (m == 2 && t == 2)
        return Calisma::Yerel;
    if (m == 2 && t == 1)
        return Calisma::Deneme;
    return Calisma::Yok;
}

bool BllKampanya::replaceConditions(const QString &kosul, const M_CLCARD &cari, const QList<QVariantMap> &satirlar,
    const std::optional<QVariantMap> &siparisDetayX) const
{
    return replaceConditions(kosul, cari, toplamlar(satirlar), siparisDetayX);
}

bool BllKampanya::replaceConditions(const QString &kosul, const M_CLCARD &cari, const SatirToplamlari &t,
    const std::optional<QVariantMap> &siparisDetayX) const
{
    const QVariantMap x = siparisDetayX.value_or(QVariantMap { { QStringLiteral("AMOUNT"), 0 } });
    const double bakiye = sayi(cari.deger(QStringLiteral("DEBIT"))) - sayi(cari.deger(QStringLiteral("CREDIT")));

    // The operators are rewritten before the codes are replaced, so a "=" inside a special code is
    // not doubled.
    KodluMetin m(esitlikYaz(divYaz(kosul)));
    // The three-digit codes must go before P1: with a net of 150, P114 would otherwise turn into
    // "15014". P114 brings its own quotes, while P118 to P121 insert the bare escaped text, so the
    // condition has to write the quotes around them.
    m.degistir(QStringLiteral("P114"),
        QLatin1Char('"') + kacisli(metin(x.value(QStringLiteral("STOCK_SPECODE")))) + QLatin1Char('"'));
    m.degistir(QStringLiteral("P118"), kacisli(metin(x.value(QStringLiteral("STOCK_SPECODE2")))));
    m.degistir(QStringLiteral("P119"), kacisli(metin(x.value(QStringLiteral("STOCK_SPECODE3")))));
    m.degistir(QStringLiteral("P120"), kacisli(metin(x.value(QStringLiteral("STOCK_SPECODE4")))));
    m.degistir(QStringLiteral("P121"), kacisli(metin(x.value(QStringLiteral("STOCK_SPECODE5")))));
    m.degistir(QStringLiteral("P1"), t.net);
    m.degistir(QStringLiteral("P82"), t.net);
    m.degistir(QStringLiteral("P2"), t.net);
    // Has to come before P4, or with a quantity of 12 the balance code would become "126". The
    // balance is debit minus credit: 500 and 200 give 300.
    m.degistir(QStringLiteral("P46"), bakiye);
    m.degistir(QStringLiteral("P4"), t.miktar);
    m.degistir(QStringLiteral("P5"), t.miktar);
    m.degistir(QStringLiteral("P75"), t.brut);
    m.degistir(QStringLiteral("P76"), t.brut);
    // The quantity of the judged line alone, unlike P4 and P5, which hold the sum over the matched
    // lines.
    m.degistir(QStringLiteral("KG"), sayi(x.value(QStringLiteral("AMOUNT"))));
    return IfadeDegerlendirici::kosul(m.bitir()).value_or(false);
}

bool BllKampanya::genelKampanyaReplaceConditions(const QString &kosul, const LINE_DETAILS &d) const
{
    // The sum of the quantities, not the number of lines: three lines of 2 give 6. A line without
    // a quantity adds 0.
    double adet = 0;
    for (const M_ORDER_LINE &s : d.DETAYLAR)
        adet += s.ondalik(QStringLiteral("AMOUNT")).value_or(0);
    KodluMetin m(divYaz(kosul));
    m.degistir(QStringLiteral("P20"), d.TOPLAM);
    m.degistir(QStringLiteral("P83"), d.GENEL_TOPLAM);
    m.degistir(QStringLiteral("P23"), d.TOPLAM_ISKONTO);
    m.degistir(QStringLiteral("P25"), adet);
    m.degistir(QStringLiteral("P26"), adet);
    const QString ifade = m.bitir();
    const auto sonuc = IfadeDegerlendirici::kosul(ifade);
    // The message quotes the condition as it was written, with its codes, and not the replaced
    // text.
    if (!sonuc)
        throw KavHata(QStringLiteral("Kampanya koşulu değerlendirilemedi: ") + kosul);
    return *sonuc;
}

// The codes stand for this one line: P1, P2, P3 and P82 are price times quantity, P75 and P76 the
// price alone. The formula yields an amount, which is turned into a percentage: price 50, quantity
// 4 and "P1*0.1" give 20 of 200, so 10.
double BllKampanya::satirIndirimiHesapla(const QString &formul, const QVariantMap &satir) const
{
    const double fiyat = sayi(satir.value(QStringLiteral("PRICE")));
    const double miktar = sayi(satir.value(QStringLiteral("AMOUNT")));
    KodluMetin m(divYaz(formul));
    for (const char *kod : { "P1", "P2", "P82" })
        m.degistir(QLatin1String(kod), fiyat * miktar);
    m.degistir(QStringLiteral("P4"), miktar);
    m.degistir(QStringLiteral("P5"), miktar);
    m.degistir(QStringLiteral("P75"), fiyat);
    m.degistir(QStringLiteral("P76"), fiyat);
    m.degistir(QStringLiteral("P3"), fiyat * miktar);
    double tutar = Ortak::calculateFormatMoney(m.bitir());
    if (tutar < 0)
        tutar = 1;
    // A line without gross (no price, or no quantity) gets no discount rather than an infinite one.
    if (!(fiyat > 0) || !(fiyat * miktar > 0))
        return 0;
    return tutar / (fiyat * miktar) * 100;
}

// The part after "#" is the discount on the free goods and the part before it the quantity. With
// 30 pieces, "DIV(P4,12)#50" gives FORMULA 2 and YUZDELIK 50. Without "#", or with no finite
// number behind it, the discount is 100.
QVariantMap BllKampanya::replaceFormulas(const QString &formul, const QList<QVariantMap> &satirlar)
{
    QString ifade = formul;
    double yuzde = 100;
    const qsizetype diyez = formul.indexOf(QLatin1Char('#'));
    if (diyez >= 0) {
        ifade = formul.left(diyez);
        bool ok = false;
        const double y = formul.mid(diyez + 1).trimmed().toDouble(&ok);
        if (ok && std::isfinite(y))
            yuzde = y;
    }
    const Toplamlar t = topla(satirlar);
    KodluMetin m(divYaz(ifade));
    m.degistir(QStringLiteral("P1"), t.net);
    m.degistir(QStringLiteral("P82"), t.net);
    m.degistir(QStringLiteral("P4"), t.miktar);
    m.degistir(QStringLiteral("P5"), t.miktar);
    m.degistir(QStringLiteral("P75"), t.brut);
    m.degistir(QStringLiteral("P76"), t.brut);
    const QString son = m.bitir();

    std::optional<double> miktar;
    // The script engine sees the text only if betikGuvenli accepts it. A code left unreplaced or a
    // DIV left by bitir is an unknown word there, so such a text goes to calculateFormatMoney, as
    // does one whose script result is no finite number.
    if (betikGuvenli(son)) {
        const auto v = m_js.evalJS(son).sayi();
        if (v && std::isfinite(*v))
            miktar = v;
    }
    if (!miktar)
        miktar = Ortak::calculateFormatMoney(son);
    return { { QStringLiteral("FORMULA"), *miktar }, { QStringLiteral("YUZDELIK"), yuzde } };
}

// Reads the text once from left to right and refuses at the first thing not on a list:
// "Math.floor(7/2)" passes, "Math.constructor" does not. An empty text passes.
bool BllKampanya::betikGuvenli(const QString &f)
{
    static const QSet<QString> islevler { QStringLiteral("parseInt"), QStringLiteral("parseFloat"),
        QStringLiteral("Number") };
    static const QSet<QString> matematik { QStringLiteral("abs"), QStringLiteral("ceil"), QStringLiteral("floor"),
        QStringLiteral("round"), QStringLiteral("trunc"), QStringLiteral("max"), QStringLiteral("min"),
        QStringLiteral("pow"), QStringLiteral("sqrt"), QStringLiteral("cbrt"), QStringLiteral("sign"),
        QStringLiteral("log"), QStringLiteral("log10"), QStringLiteral("log2"), QStringLiteral("exp"),
        QStringLiteral("PI"), QStringLiteral("E") };
    static const QString isaretler = QStringLiteral("+-*/%()<>=!&|^~?:, \t\r\n");
    // Reads a whole name and leaves i behind it, so "parseIntX" is compared in full and not taken
    // for parseInt.
    const auto ad = [&f](qsizetype &i) {
        const qsizetype bas = i;
        while (
            i < f.size() && (f.at(i).isLetterOrNumber() || f.at(i) == QLatin1Char('_') || f.at(i) == QLatin1Char('$')))
            ++i;
        return f.mid(bas, i - bas);
    };
    qsizetype i = 0;
    while (i < f.size()) {
        const QChar c = f.at(i);
        // Takes digits and dots together without checking the number's form; "1.2.3" gets through
        // this step and is left to the engine.
        if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < f.size() && f.at(i + 1).isDigit())) {
            while (i < f.size() && (f.at(i).isDigit() || f.at(i) == QLatin1Char('.')))
                ++i;
            if (i < f.size() && (f.at(i) == QLatin1Char('e') || f.at(i) == QLatin1Char('E'))) {
                ++i;
                if (i < f.size() && (f.at(i) == QLatin1Char('+') || f.at(i) == QLatin1Char('-')))
                    ++i;
                while (i < f.size() && f.at(i).isDigit())
                    ++i;
            }
            // A letter right behind a number is refused, which stops "0x1F" and also a member call
            // such as "5..toString".
            if (i < f.size() && (f.at(i).isLetter() || f.at(i) == QLatin1Char('_') || f.at(i) == QLatin1Char('$')))
                return false;
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
            const QString kelime = ad(i);
            // Math is accepted only with a dot and a listed member, so the object itself cannot be
            // passed on.
            if (kelime == QLatin1String("Math")) {
                if (i >= f.size() || f.at(i) != QLatin1Char('.'))
                    return false;
                ++i;
                if (!matematik.contains(ad(i)))
                    return false;
            } else if (!islevler.contains(kelime)) {
                return false;
            }
            // no member of a member, no indexing
            if (i < f.size() && f.at(i) == QLatin1Char('.'))
                return false;
            continue;
        }
        // Quotes, square brackets, braces, semicolons and a dot outside a number or Math are not
        // in the list, so text literals, indexing and further statements end here.
        if (!isaretler.contains(c))
            return false;
        // assignment, increment and decrement would change what a later formula computes
        if (c == QLatin1Char('=')) {
            // The sign is judged by its neighbours: "==", "!=", "<=" and ">=" count as
            // comparisons, while a lone "=" and the arrow "=>" are refused.
            const QChar once = i > 0 ? f.at(i - 1) : QChar();
            const QChar sonra = i + 1 < f.size() ? f.at(i + 1) : QChar();
            const bool karsilastirma = sonra == QLatin1Char('=') || once == QLatin1Char('=') || once == QLatin1Char('!')
                || once == QLatin1Char('<') || once == QLatin1Char('>');
            if (!karsilastirma)
                return false;
            // Needed because "+==" passes the comparison test through its second "=".
            if (i > 0 && QStringLiteral("+-*/%&|^").contains(once))
                return false;
            // <<= and >>= assign too
            if ((once == QLatin1Char('<') || once == QLatin1Char('>')) && i > 1 && f.at(i - 2) == once)
                return false;
        }
        // Two equal signs in a row are refused even where they mean a subtraction: "5-P4" with -2
        // becomes "5--2", and replaceFormulas then uses calculateFormatMoney.
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && i + 1 < f.size() && f.at(i + 1) == c)
            return false;
        ++i;
    }
    return true;
}
