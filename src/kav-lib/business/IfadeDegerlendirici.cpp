/*
 * Parses and computes a small expression text in one pass, with no syntax tree in between.
 * degerlendir hands the text to an Ayristirici, whose level functions call one another from the
 * loosest operator, ?:, down to single literals, and hand a Deger back up. The levels share the
 * reading position m_i, the nesting count m_derinlik and the switch m_calis, which is off while a
 * part is read only for its syntax. A failure leaves through hata as an IfadeHatasi, which
 * degerlendir turns into an empty optional. kosul and sayi build on degerlendir and accept one
 * kind of result each.
 */
#include "IfadeDegerlendirici.h"

#include <cmath>
#include <stdexcept>

namespace {

// A type of its own lets degerlendir catch just the failures raised here; other exceptions pass
// through to its caller.
struct IfadeHatasi : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

[[noreturn]] void hata(const char *neden)
{
    throw IfadeHatasi(neden);
}

// Only the field that tur names has meaning, and tam goes with sayi. A default Deger is Yok, which
// stands for a word and also for the result of an operator that was skipped.
struct Deger
{
    enum Tur { Yok, Sayi, Metin, Mantik } tur = Yok;
    double sayi = 0;
    bool tam = false; // an integer, as the shift and bit operators need
    QString metin;
    bool mantik = false;

    static Deger s(double d, bool tamMi)
    {
        Deger v;
        v.tur = Sayi;
        v.sayi = d;
        // tamMi is only the caller's claim: the mark is dropped for an infinite, NaN or fractional
        // result, so tamIste can rely on it.
        v.tam = tamMi && std::isfinite(d) && d == std::trunc(d);
        return v;
    }
    static Deger m(const QString &t)
    {
        Deger v;
        v.tur = Metin;
        v.metin = t;
        return v;
    }
    static Deger b(bool x)
    {
        Deger v;
        v.tur = Mantik;
        v.mantik = x;
        return v;
    }
};

double sayiIste(const Deger &d)
{
    if (d.tur != Deger::Sayi)
        hata("sayı bekleniyor");
    return d.sayi;
}

qint64 tamIste(const Deger &d)
{
    // The limit lies just under 2^53, up to which a double holds every integer exactly, so the
    // cast below loses nothing.
    if (d.tur != Deger::Sayi || !d.tam || std::fabs(d.sayi) > 9.0e15)
        hata("tamsayı bekleniyor");
    return qint64(d.sayi);
}

bool mantikIste(const Deger &d)
{
    // Numbers and texts do not count as true or false: "1 ? 2 : 3" is an error.
    if (d.tur != Deger::Mantik)
        hata("doğru/yanlış bekleniyor");
    return d.mantik;
}

bool esit(const Deger &a, const Deger &b)
{
    // A missing value equals nothing, not even another one, and kinds are not converted: abc ==
    // abc and 1 == "1" are both false, and with != both are true.
    if (a.tur == Deger::Yok || b.tur == Deger::Yok || a.tur != b.tur)
        return false;
    switch (a.tur) {
    case Deger::Sayi:
        return a.sayi == b.sayi;
    case Deger::Metin:
        return a.metin == b.metin;
    case Deger::Mantik:
        return a.mantik == b.mantik;
    default:
        return false;
    }
}

// Recursive descent, one function per precedence level, evaluating as it parses.
// Short-circuit operands are parsed with evaluation switched off.
class Ayristirici
{
public:
    explicit Ayristirici(const QString &t) : m_t(t) { }

    Deger tumu()
    {
        Deger d = kosullu();
        bosluk();
        // Text left after a complete expression is an error, so "2 3" fails rather than giving 2.
        if (m_i < m_t.size())
            hata("fazla karakter");
        return d;
    }

private:
    // Leaving a level by return, or by a throw from further in, lowers the count again. kosullu
    // and tekli hold one each, so a bracket costs two: 99 nested brackets round a number reach 2 +
    // 2 * 99 = 200 and pass, 100 are refused.
    struct Derinlik
    {
        explicit Derinlik(int &d) : m_d(d)
        {
            if (++m_d > IfadeDegerlendirici::enFazlaDerinlik)
                hata("iç içe ifade çok derin");
        }
        ~Derinlik() { --m_d; }
        int &m_d;
    };

    void bosluk()
    {
        while (m_i < m_t.size() && m_t.at(m_i).isSpace())
            ++m_i;
    }
    bool bak(QLatin1StringView s)
    {
        // Space is skipped even when s does not match. metin reads its characters directly, so the
        // spaces inside a literal stay.
        bosluk();
        return QStringView(m_t).mid(m_i).startsWith(s);
    }
    // The operator s, unless it is the beginning of one of the longer ones.
    bool al(QLatin1StringView s, std::initializer_list<QLatin1StringView> degil = {})
    {
        if (!bak(s))
            return false;
        for (QLatin1StringView d : degil) {
            if (QStringView(m_t).mid(m_i).startsWith(d))
                return false;
        }
        m_i += s.size();
        return true;
    }

    Deger kosullu()
    {
        Derinlik g(m_derinlik);
        Deger k = ifNull();
        if (!al(QLatin1StringView("?"), { QLatin1StringView("??") }))
            return k;
        const bool calis = m_calis;
        const bool secim = calis ? mantikIste(k) : false;
        // Both branches must be parsed to find where they end, but only the chosen one is
        // evaluated: "2 > 1 ? 5 : 1 % 0" gives 5 and no division error. Within a part already
        // switched off, both stay off.
        m_calis = calis && secim;
        Deger a = kosullu();
        if (!al(QLatin1StringView(":")))
            hata("':' bekleniyor");
        m_calis = calis && !secim;
        Deger b = kosullu();
        // Goes back to the state found on entry, not simply to true, since this whole conditional
        // may lie in a skipped part.
        m_calis = calis;
        return secim ? a : b;
    }

    Deger ifNull()
    {
        Deger d = veya();
        while (al(QLatin1StringView("??"))) {
            const bool calis = m_calis;
            m_calis = calis && d.tur == Deger::Yok;
            Deger r = veya();
            m_calis = calis;
            if (calis && d.tur == Deger::Yok)
                d = r;
        }
        return d;
    }

    Deger veya()
    {
        Deger d = ve();
        while (al(QLatin1StringView("||"))) {
            const bool calis = m_calis;
            const bool sol = calis ? mantikIste(d) : false;
            m_calis = calis && !sol;
            Deger r = ve();
            m_calis = calis;
            // The right side's kind is checked only when the left one does not decide: "1 < 2 ||
            // 7" is true, "1 > 2 || 7" is an error.
            if (calis)
                d = Deger::b(sol || mantikIste(r));
        }
        return d;
    }

    Deger ve()
    {
        Deger d = bitVeya();
        while (al(QLatin1StringView("&&"))) {
            const bool calis = m_calis;
            const bool sol = calis ? mantikIste(d) : false;
            // After a false left side the right one is only parsed, so "1 > 2 && 1 % 0 == 0" is
            // false and raises no error.
            m_calis = calis && sol;
            Deger r = bitVeya();
            m_calis = calis;
            if (calis)
                d = Deger::b(sol && mantikIste(r));
        }
        return d;
    }

    // & ^ | on integers are bit operations, on truth values logical ones.
    Deger bit(char op, const Deger &a, const Deger &b)
    {
        // Skipped operands may be of any kind, so this must come before tamIste could refuse them.
        if (!m_calis)
            return {};
        if (a.tur == Deger::Mantik && b.tur == Deger::Mantik)
            return Deger::b(op == '&' ? (a.mantik && b.mantik) : op == '|' ? (a.mantik || b.mantik) : (a.mantik != b.mantik));
        const qint64 x = tamIste(a), y = tamIste(b);
        return Deger::s(double(op == '&' ? (x & y) : op == '|' ? (x | y) : (x ^ y)), true);
    }

    Deger bitVeya()
    {
        Deger d = bitYaDa();
        // "||" has to be left for veya, which sees the text only after this level returns; taking
        // one bar would leave the other without an operand.
        while (al(QLatin1StringView("|"), { QLatin1StringView("||") }))
            d = bit('|', d, bitYaDa());
        return d;
    }
    Deger bitYaDa()
    {
        Deger d = bitVe();
        while (al(QLatin1StringView("^")))
            d = bit('^', d, bitVe());
        return d;
    }
    Deger bitVe()
    {
        Deger d = esitlik();
        // Comparison binds tighter than &, as in C: "6 & 3 == 3" reads as 6 & (3 == 3) and fails
        // on the mixed kinds, while "(6 & 3) == 2" is true.
        while (al(QLatin1StringView("&"), { QLatin1StringView("&&") }))
            d = bit('&', d, esitlik());
        return d;
    }

    Deger esitlik()
    {
        Deger d = siralama();
        for (;;) {
            if (al(QLatin1StringView("=="))) {
                Deger r = siralama();
                d = m_calis ? Deger::b(esit(d, r)) : Deger();
            } else if (al(QLatin1StringView("!="))) {
                Deger r = siralama();
                d = m_calis ? Deger::b(!esit(d, r)) : Deger();
            } else {
                return d;
            }
        }
    }

    Deger siralama()
    {
        Deger d = kaydirma();
        for (;;) {
            int op = 0;
            // The longer signs are tried first, or "<" would take the start of "<=" and leave a
            // lone "=".
            if (al(QLatin1StringView("<="))) op = 1;
            else if (al(QLatin1StringView(">="))) op = 2;
            else if (al(QLatin1StringView("<"), { QLatin1StringView("<<") })) op = 3;
            else if (al(QLatin1StringView(">"), { QLatin1StringView(">>") })) op = 4;
            if (!op)
                return d;
            Deger r = kaydirma();
            if (!m_calis)
                continue;
            // Only numbers have an order here. "1 < 2 < 3" fails, since the second comparison
            // meets the truth value of the first.
            const double a = sayiIste(d), b = sayiIste(r);
            d = Deger::b(op == 1 ? a <= b : op == 2 ? a >= b : op == 3 ? a < b : a > b);
        }
    }

    Deger kaydirma()
    {
        Deger d = toplama();
        for (;;) {
            int op = 0;
            if (al(QLatin1StringView("<<"))) op = 1;
            else if (al(QLatin1StringView(">>"))) op = 2;
            if (!op)
                return d;
            Deger r = toplama();
            if (!m_calis)
                continue;
            const qint64 a = tamIste(d), b = tamIste(r);
            // Shifting a 64-bit integer by a negative count or by 64 and more is undefined in C++,
            // so such counts must be stopped before the shift.
            if (b < 0 || b > 62)
                hata("kaydırma miktarı geçersiz");
            d = Deger::s(double(op == 1 ? (a << b) : (a >> b)), true);
        }
    }

    Deger toplama()
    {
        Deger d = carpma();
        for (;;) {
            int op = 0;
            if (al(QLatin1StringView("+"))) op = 1;
            else if (al(QLatin1StringView("-"))) op = 2;
            if (!op)
                return d;
            Deger r = carpma();
            if (!m_calis)
                continue;
            // Text joins only with text; "a" + 1 falls to the numeric branch, where sayiIste
            // refuses it.
            if (op == 1 && d.tur == Deger::Metin && r.tur == Deger::Metin)
                d = Deger::m(d.metin + r.metin);
            else
                d = Deger::s(op == 1 ? sayiIste(d) + sayiIste(r) : sayiIste(d) - sayiIste(r), d.tam && r.tam);
        }
    }

    Deger carpma()
    {
        Deger d = tekli();
        for (;;) {
            int op = 0;
            if (al(QLatin1StringView("*"))) op = 1;
            else if (al(QLatin1StringView("~/"))) op = 2;
            else if (al(QLatin1StringView("/"))) op = 3;
            else if (al(QLatin1StringView("%"))) op = 4;
            if (!op)
                return d;
            Deger r = tekli();
            if (!m_calis)
                continue;
            const double a = sayiIste(d), b = sayiIste(r);
            if (op == 1) {
                d = Deger::s(a * b, d.tam && r.tam);
            } else if (op == 2) {
                if (b == 0)
                    hata("sıfıra bölme");
                // Cuts toward zero and counts as an integer even for fractional operands: 7.5 ~/ 2
                // gives 3 and -7 ~/ 2 gives -3.
                d = Deger::s(std::trunc(a / b), true);
            } else if (op == 3) {
                // The quotient is not marked as an integer even when it is whole: (6 / 3) << 1 is
                // refused, (6 ~/ 3) << 1 gives 4. A zero divisor gives infinity or NaN here, not
                // an error.
                d = Deger::s(a / b, false);
            } else {
                if (b == 0)
                    hata("sıfıra bölme");
                double k = std::fmod(a, b);
                // fmod takes the sign of the left operand, and the result is moved up to be
                // non-negative: for -7 % 3 it gives -1, and -1 + 3 = 2.
                if (k < 0)
                    k += std::fabs(b);
                d = Deger::s(k, d.tam && r.tam);
            }
        }
    }

    Deger tekli()
    {
        // One-operand signs recurse here without passing through kosullu, so a long row of minus
        // signs needs this count of its own.
        Derinlik g(m_derinlik);
        bosluk();
        if (al(QLatin1StringView("!"), { QLatin1StringView("!=") })) {
            Deger d = tekli();
            return m_calis ? Deger::b(!mantikIste(d)) : Deger();
        }
        if (al(QLatin1StringView("-"))) {
            Deger d = tekli();
            return m_calis ? Deger::s(-sayiIste(d), d.tam) : Deger();
        }
        if (al(QLatin1StringView("+"))) {
            Deger d = tekli();
            return m_calis ? Deger::s(sayiIste(d), d.tam) : Deger();
        }
        if (al(QLatin1StringView("~"), { QLatin1StringView("~/") })) {
            Deger d = tekli();
            return m_calis ? Deger::s(double(~tamIste(d)), true) : Deger();
        }
        Deger d = birincil();
        bosluk();
        // no calls, no member access, no indexing
        if (m_i < m_t.size() && (m_t.at(m_i) == QLatin1Char('(') || m_t.at(m_i) == QLatin1Char('[')
                                    || m_t.at(m_i) == QLatin1Char('.')))
            hata("çağrı ve üye erişimi yok");
        return d;
    }

    Deger birincil()
    {
        bosluk();
        if (m_i >= m_t.size())
            hata("ifade eksik");
        const QChar c = m_t.at(m_i);
        if (c == QLatin1Char('(')) {
            ++m_i;
            Deger d = kosullu();
            if (!al(QLatin1StringView(")")))
                hata("')' bekleniyor");
            return d;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            return metin(c);
        if (c.isDigit() || (c == QLatin1Char('.') && m_i + 1 < m_t.size() && m_t.at(m_i + 1).isDigit()))
            return sayiOku();
        // A word is passed over whatever it says, true and false included; truth values come from
        // comparisons.
        if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
            while (m_i < m_t.size() && (m_t.at(m_i).isLetterOrNumber() || m_t.at(m_i) == QLatin1Char('_')
                                           || m_t.at(m_i) == QLatin1Char('$')))
                ++m_i;
            return {}; // a word: no value
        }
        hata("beklenmeyen karakter");
    }

    Deger metin(QChar tirnak)
    {
        ++m_i;
        QString s;
        while (m_i < m_t.size()) {
            const QChar c = m_t.at(m_i++);
            if (c == tirnak)
                return Deger::m(s);
            if (c == QLatin1Char('\\')) {
                if (m_i >= m_t.size())
                    break;
                // The character after a backslash is taken before the quote test sees it, which
                // lets a literal hold its own quote. Other than n, t and r, it stands for itself.
                const QChar e = m_t.at(m_i++);
                if (e == QLatin1Char('n'))
                    s += QLatin1Char('\n');
                else if (e == QLatin1Char('t'))
                    s += QLatin1Char('\t');
                else if (e == QLatin1Char('r'))
                    s += QLatin1Char('\r');
                else
                    s += e;
            } else {
                s += c;
            }
        }
        hata("kapanmayan metin");
    }

    Deger sayiOku()
    {
        const qsizetype bas = m_i;
        bool tam = true;
        while (m_i < m_t.size() && m_t.at(m_i).isDigit())
            ++m_i;
        // A point counts only with a digit after it. In "5." or "5.x" it stays unread, and tekli
        // then refuses it.
        if (m_i < m_t.size() && m_t.at(m_i) == QLatin1Char('.') && m_i + 1 < m_t.size() && m_t.at(m_i + 1).isDigit()) {
            // Only bare digits make an integer: 4.0 and 1e3 are not marked as one, so the shift
            // and bit operators refuse them.
            tam = false;
            ++m_i;
            while (m_i < m_t.size() && m_t.at(m_i).isDigit())
                ++m_i;
        }
        if (m_i < m_t.size() && (m_t.at(m_i) == QLatin1Char('e') || m_t.at(m_i) == QLatin1Char('E'))) {
            // j looks ahead, and m_i moves only if a digit follows. In "2e+" the e stays unread
            // and is refused below as a letter after a number.
            qsizetype j = m_i + 1;
            if (j < m_t.size() && (m_t.at(j) == QLatin1Char('+') || m_t.at(j) == QLatin1Char('-')))
                ++j;
            if (j < m_t.size() && m_t.at(j).isDigit()) {
                tam = false;
                m_i = j;
                while (m_i < m_t.size() && m_t.at(m_i).isDigit())
                    ++m_i;
            }
        }
        if (m_i < m_t.size() && (m_t.at(m_i).isLetter() || m_t.at(m_i) == QLatin1Char('_')))
            hata("sayıdan sonra harf");
        bool ok = false;
        const double d = QStringView(m_t).mid(bas, m_i - bas).toDouble(&ok);
        if (!ok)
            hata("sayı okunamadı");
        return Deger::s(d, tam);
    }

    // Only a reference, so the text must outlive the parser.
    const QString &m_t;
    qsizetype m_i = 0;
    int m_derinlik = 0;
    bool m_calis = true;
};

} // namespace

std::optional<QVariant> IfadeDegerlendirici::degerlendir(const QString &ifade, QString *hataMetni)
{
    try {
        const Deger d = Ayristirici(ifade).tumu();
        switch (d.tur) {
        case Deger::Sayi:
            return QVariant(d.sayi);
        case Deger::Metin:
            return QVariant(d.metin);
        case Deger::Mantik:
            return QVariant(d.mantik);
        default:
            // The expression parsed but has no value; this filled optional differs from the
            // nullopt of a failure.
            return QVariant();
        }
    } catch (const IfadeHatasi &e) {
        if (hataMetni)
            *hataMetni = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

std::optional<bool> IfadeDegerlendirici::kosul(const QString &ifade)
{
    const auto d = degerlendir(ifade);
    // Nothing is converted: "1" is a number and so gives no condition.
    if (!d || d->typeId() != QMetaType::Bool)
        return std::nullopt;
    return d->toBool();
}

std::optional<double> IfadeDegerlendirici::sayi(const QString &ifade)
{
    const auto d = degerlendir(ifade);
    // "1 / 0" evaluates without an error, so the infinite result is turned away here.
    if (!d || d->typeId() != QMetaType::Double || !std::isfinite(d->toDouble()))
        return std::nullopt;
    return d->toDouble();
}
