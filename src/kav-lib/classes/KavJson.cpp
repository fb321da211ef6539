/*
 * Reads JSON text into variants with a hand-written recursive parser and writes variants back as
 * JSON. Reading goes through one cursor over the bytes: each value is chosen by its first
 * character, objects and arrays call back for their members, and the first error unwinds
 * everything with its reason and byte position. Writing is a recursive walk that appends to one
 * byte array, so large outputs can be built piece by piece. Both directions keep integers and
 * reals apart, and the type tests at the end go by the same distinction.
 */
#include "KavJson.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// One instance serves one text. The functions share the cursor `p`, which runs from `bas` to
// `son`; each is entered with `p` on its first character and leaves it just behind what it read.
// On false, `p` stays near the fault and `neden` holds the reason. The bytes are not copied, so
// the source must outlive the reader.
class Okuyucu
{
public:
    explicit Okuyucu(const QByteArray &m) : p(m.constData()), bas(m.constData()), son(m.constData() + m.size()) {}

    // Takes exactly one value with whitespace around it. For `{} x` the value ends at 2, the blank
    // is skipped, and the leftover is reported at position 3. Positions count bytes, not
    // characters.
    bool oku(QVariant &sonuc, QString *hata)
    {
        bosluk();
        if (!deger(sonuc, 0)) {
            if (hata)
                *hata = QStringLiteral("Geçersiz JSON, konum %1: %2").arg(p - bas).arg(neden);
            return false;
        }
        bosluk();
        if (p != son) {
            if (hata)
                *hata = QStringLiteral("Geçersiz JSON, konum %1: fazla veri").arg(p - bas);
            return false;
        }
        return true;
    }

private:
    const char *p;
    const char *bas;
    const char *son;
    QString neden;
    QSet<QString> m_anahtarlar;

    void bosluk()
    {
        while (p < son && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
            ++p;
    }

    // Returns false so that a caller can record the reason and fail in one return statement.
    bool hataVer(const char *n)
    {
        neden = QString::fromLatin1(n);
        return false;
    }

    // Moves `p` only on a full match. What follows the word is not looked at: `truex` matches here
    // and fails later, when the caller meets the `x`.
    bool kelime(const char *k)
    {
        const char *q = p;
        for (; *k; ++k, ++q)
            if (q >= son || *q != *k)
                return false;
        p = q;
        return true;
    }

    bool deger(QVariant &v, int derinlik)
    {
        // Bounds the recursion, as deeply nested brackets would otherwise exhaust the stack. The
        // outermost value has depth 0, so depth 512 is the last one read.
        if (derinlik > 512)
            return hataVer("çok derin");
        if (p >= son)
            return hataVer("beklenmeyen son");
        switch (*p) {
        case '{': return nesne(v, derinlik);
        case '[': return dizi(v, derinlik);
        case '"': {
            QString s;
            if (!metin(s))
                return false;
            v = std::move(s);
            return true;
        }
        case 't':
            if (kelime("true")) { v = true; return true; }
            return hataVer("bilinmeyen sözcük");
        case 'f':
            if (kelime("false")) { v = false; return true; }
            return hataVer("bilinmeyen sözcük");
        case 'n':
            if (kelime("null")) { v = QVariant(); return true; }
            return hataVer("bilinmeyen sözcük");
        // Everything else is tried as a number; sayi() rejects a character that cannot start one,
        // including a stray `]` or `,`.
        default:
            return sayi(v);
        }
    }

    bool nesne(QVariant &v, int derinlik)
    {
        ++p;
        QVariantMap m;
        bosluk();
        // The empty object needs its own exit, because the loop insists on a key. That also makes
        // `{"a":1,}` fail: after the comma a quote must follow.
        if (p < son && *p == '}') {
            ++p;
            v = std::move(m);
            return true;
        }
        for (;;) {
            bosluk();
            if (p >= son || *p != '"')
                return hataVer("anahtar bekleniyor");
            QString anahtar;
            if (!metin(anahtar))
                return false;
            // Rows of one answer repeat the same keys: they share one copy.
            const auto ayni = m_anahtarlar.constFind(anahtar);
            // The set stops growing at 4096 distinct keys, so an object used as a large dictionary
            // does not fill it; later new keys just keep their own copy.
            if (ayni != m_anahtarlar.cend())
                anahtar = *ayni;
            else if (m_anahtarlar.size() < 4096)
                m_anahtarlar.insert(anahtar);
            bosluk();
            if (p >= son || *p != ':')
                return hataVer("':' bekleniyor");
            ++p;
            bosluk();
            QVariant d;
            if (!deger(d, derinlik + 1))
                return false;
            // A repeated key replaces the earlier value: `{"a":1,"a":2}` gives 2.
            m.insert(anahtar, std::move(d));
            bosluk();
            if (p < son && *p == ',') { ++p; continue; }
            if (p < son && *p == '}') { ++p; break; }
            return hataVer("',' ya da '}' bekleniyor");
        }
        v = std::move(m);
        return true;
    }

    bool dizi(QVariant &v, int derinlik)
    {
        ++p;
        QVariantList l;
        bosluk();
        // Only an array with nothing in it ends here. In `[1,]` the bracket after the comma goes
        // to deger(), which finds no value there.
        if (p < son && *p == ']') {
            ++p;
            v = std::move(l);
            return true;
        }
        for (;;) {
            bosluk();
            QVariant d;
            if (!deger(d, derinlik + 1))
                return false;
            l.append(std::move(d));
            bosluk();
            if (p < son && *p == ',') { ++p; continue; }
            if (p < son && *p == ']') { ++p; break; }
            return hataVer("',' ya da ']' bekleniyor");
        }
        v = std::move(l);
        return true;
    }

    static int hex(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Text without escapes is converted in one go from the source. At the first backslash the
    // bytes read so far move to `tampon`, and the second loop goes on from there, decoding escapes
    // into UTF-8. Raw control characters below 0x20 are refused in both loops.
    bool metin(QString &s)
    {
        ++p; // opening quote
        const char *bolum = p;
        // Fast path: no escapes.
        while (p < son && *p != '"' && *p != '\\') {
            if (static_cast<unsigned char>(*p) < 0x20)
                return hataVer("metinde denetim karakteri");
            ++p;
        }
        if (p >= son)
            return hataVer("kapanmamış metin");
        if (*p == '"') {
            s = QString::fromUtf8(bolum, p - bolum);
            ++p;
            return true;
        }
        QByteArray tampon(bolum, p - bolum);
        while (p < son && *p != '"') {
            char c = *p++;
            if (static_cast<unsigned char>(c) < 0x20)
                return hataVer("metinde denetim karakteri");
            if (c != '\\') {
                tampon.append(c);
                continue;
            }
            if (p >= son)
                return hataVer("kapanmamış metin");
            char e = *p++;
            switch (e) {
            case '"': tampon.append('"'); break;
            case '\\': tampon.append('\\'); break;
            case '/': tampon.append('/'); break;
            case 'b': tampon.append('\b'); break;
            case 'f': tampon.append('\f'); break;
            case 'n': tampon.append('\n'); break;
            case 'r': tampon.append('\r'); break;
            case 't': tampon.append('\t'); break;
            case 'u': {
                auto dort = [this](uint &kod) {
                    if (son - p < 4)
                        return false;
                    kod = 0;
                    for (int i = 0; i < 4; ++i) {
                        int h = hex(p[i]);
                        if (h < 0)
                            return false;
                        kod = kod * 16 + uint(h);
                    }
                    p += 4;
                    return true;
                };
                uint kod;
                if (!dort(kod))
                    return hataVer("geçersiz \\u");
                if (kod >= 0xD800 && kod <= 0xDBFF && son - p >= 6 && p[0] == '\\' && p[1] == 'u') {
                    // Only a low surrogate is taken with it; any other escape stays for the
                    // next turn, so a lone high surrogate loses nothing after it.
                    const char *geri = p;
                    p += 2;
                    uint alt;
                    if (!dort(alt))
                        return hataVer("geçersiz \\u");
                    if (alt >= 0xDC00 && alt <= 0xDFFF) {
                        // Joins the two halves of a surrogate pair: D83D and DE00 give 0x10000 +
                        // (0x3D << 10) + 0x200 = 0x1F600.
                        kod = 0x10000 + ((kod - 0xD800) << 10) + (alt - 0xDC00);
                    } else {
                        p = geri;
                        kod = 0xFFFD;
                    }
                } else if (kod >= 0xD800 && kod <= 0xDFFF) {
                    // A low surrogate with none before it, or a high one not followed by an
                    // escape, is no character of its own and becomes the replacement character.
                    kod = 0xFFFD;
                }
                const char32_t c32 = char32_t(kod);
                tampon.append(QString::fromUcs4(&c32, 1).toUtf8());
                break;
            }
            default:
                return hataVer("geçersiz kaçış");
            }
        }
        if (p >= son)
            return hataVer("kapanmamış metin");
        ++p;
        s = QString::fromUtf8(tampon);
        return true;
    }

    // Walks the number by JSON's grammar first and converts afterwards, as the conversion
    // functions accept more than JSON does. A leading zero ends the integer part: `01` reads as 0,
    // and the caller then fails on the `1`. A fraction or an exponent marks the number as real,
    // even in `1e2`.
    bool sayi(QVariant &v)
    {
        const char *b = p;
        bool gercek = false;
        if (p < son && *p == '-')
            ++p;
        if (p >= son || !(*p >= '0' && *p <= '9'))
            return hataVer("değer bekleniyor");
        if (*p == '0')
            ++p;
        else
            while (p < son && *p >= '0' && *p <= '9')
                ++p;
        if (p < son && *p == '.') {
            gercek = true;
            ++p;
            if (p >= son || !(*p >= '0' && *p <= '9'))
                return hataVer("geçersiz sayı");
            while (p < son && *p >= '0' && *p <= '9')
                ++p;
        }
        if (p < son && (*p == 'e' || *p == 'E')) {
            gercek = true;
            ++p;
            if (p < son && (*p == '+' || *p == '-'))
                ++p;
            if (p >= son || !(*p >= '0' && *p <= '9'))
                return hataVer("geçersiz sayı");
            while (p < son && *p >= '0' && *p <= '9')
                ++p;
        }
        // Wraps the source bytes without copying them; it is used only inside this call, while the
        // source is alive.
        const QByteArray metin = QByteArray::fromRawData(b, p - b);
        // An integer outside the 64-bit range is not an error but falls through to double:
        // 9223372036854775808 is one too many and reads as a real.
        if (!gercek) {
            bool ok = false;
            const qlonglong n = metin.toLongLong(&ok);
            if (ok) {
                v = n;
                return true;
            }
        }
        bool ok = false;
        const double d = metin.toDouble(&ok);
        if (!ok) {
            // The text is a valid number: too small for a double reads as zero, too large fails.
            if (!altTasma(metin))
                return hataVer("geçersiz sayı");
            // The sign is kept, so `-1e-400` reads as negative zero.
            v = metin.startsWith('-') ? -0.0 : 0.0;
            return true;
        }
        v = d;
        return true;
    }

    // Whether a syntactically valid number's magnitude is below one, so that a failed
    // conversion can only be an underflow.
    static bool altTasma(const QByteArray &metin)
    {
        // Adds the written exponent to the position of the first non-zero digit. `123e-400` gives
        // 2 - 400 = -398, an underflow; `0.001e5` gives -3 + 5 = 2, which is not below one;
        // `1e400` gives 400, an overflow.
        qsizetype i = metin.startsWith('-') ? 1 : 0;
        long long buyukluk = 0; // decimal exponent of the first non-zero digit, roughly
        bool sifirDisi = false;
        long long tamBasamak = 0;
        for (; i < metin.size() && metin.at(i) >= '0' && metin.at(i) <= '9'; ++i) {
            // Leading zeros are not counted; from the first other digit on, zeros count too, so
            // `100` has three digits and exponent 2.
            if (metin.at(i) != '0' || sifirDisi) {
                sifirDisi = true;
                ++tamBasamak;
            }
        }
        if (sifirDisi) {
            buyukluk = tamBasamak - 1;
        } else {
            long long sifirlar = 0;
            if (i < metin.size() && metin.at(i) == '.') {
                for (++i; i < metin.size() && metin.at(i) == '0'; ++i)
                    ++sifirlar;
            }
            if (i >= metin.size() || !(metin.at(i) >= '1' && metin.at(i) <= '9'))
                return true; // all zeros
            buyukluk = -sifirlar - 1;
        }
        // indexOf gives -1 for the letter that is absent and a number holds at most one of them,
        // so the larger result is the position, or -1 when there is no exponent.
        const qsizetype e = std::max(metin.indexOf('e'), metin.indexOf('E'));
        if (e >= 0) {
            const QByteArray us = metin.mid(e + 1);
            bool ok = false;
            const long long n = us.toLongLong(&ok);
            // an exponent past long long's range is far outside a double's either way
            buyukluk += ok ? n : (us.startsWith('-') ? -100000 : 100000);
        }
        return buyukluk < 0;
    }
};

// Works on the UTF-8 bytes one by one. Bytes of a multi-byte character are 0x80 or above, so none
// is mistaken for a quote or a control character, and they go out unescaped.
void yazMetin(QByteArray &out, const QString &s)
{
    out.append('"');
    const QByteArray u = s.toUtf8();
    for (char c : u) {
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
                out.append(buf);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
}

// Appends one value and calls itself for members of maps and lists. The null test comes first, so
// an invalid variant is written as null whatever type would be looked up next.
void yazDeger(QByteArray &out, const QVariant &v)
{
    if (v.isNull()) {
        out.append("null");
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        out.append(v.toBool() ? "true" : "false");
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
        out.append(QByteArray::number(v.toLongLong()));
        return;
    case QMetaType::ULongLong:
        out.append(QByteArray::number(v.toULongLong()));
        return;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // JSON has no spelling for infinity or NaN, so these become null and do not come back as
        // numbers.
        if (!std::isfinite(d)) {
            out.append("null");
            return;
        }
        // Seventeen significant digits are enough for a double to read back unchanged, at the
        // price of 0.1 appearing as 0.10000000000000001. 3.0 prints as `3` and gets `.0` added
        // below, while 1e+22 already shows it is real.
        QByteArray n = QByteArray::number(d, 'g', 17);
        // Keep a real a real on the way back in.
        if (!n.contains('.') && !n.contains('e') && !n.contains("inf") && !n.contains("nan"))
            n.append(".0");
        out.append(n);
        return;
    }
    case QMetaType::QString:
        yazMetin(out, v.toString());
        return;
    case QMetaType::QVariantMap: {
        const QVariantMap m = v.toMap();
        out.append('{');
        bool ilk = true;
        for (auto it = m.cbegin(); it != m.cend(); ++it) {
            if (!ilk)
                out.append(',');
            ilk = false;
            yazMetin(out, it.key());
            out.append(':');
            yazDeger(out, it.value());
        }
        out.append('}');
        return;
    }
    case QMetaType::QVariantHash: {
        // Unlike a map, a hash has no fixed key order, so equal hashes may be written with their
        // keys in different orders.
        const QVariantHash m = v.toHash();
        out.append('{');
        bool ilk = true;
        for (auto it = m.cbegin(); it != m.cend(); ++it) {
            if (!ilk)
                out.append(',');
            ilk = false;
            yazMetin(out, it.key());
            out.append(':');
            yazDeger(out, it.value());
        }
        out.append('}');
        return;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        const QVariantList l = v.toList();
        out.append('[');
        for (qsizetype i = 0; i < l.size(); ++i) {
            if (i)
                out.append(',');
            yazDeger(out, l.at(i));
        }
        out.append(']');
        return;
    }
    // JSON has no date type: dates go out as ISO text and are read back as plain strings.
    case QMetaType::QDateTime:
        yazMetin(out, v.toDateTime().toString(Qt::ISODateWithMs));
        return;
    case QMetaType::QDate:
        yazMetin(out, v.toDate().toString(Qt::ISODate));
        return;
    default:
        break;
    }
    if (v.canConvert<QString>()) {
        yazMetin(out, v.toString());
        return;
    }
    // QJsonDocument takes a list or map at the top, so the value is wrapped in a list and the
    // brackets are cut off again: `[x]` becomes `x`.
    out.append(QJsonDocument::fromVariant(QVariantList{v}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
}

} // namespace

QVariant KavJson::parse(const QByteArray &metin, QString *hata)
{
    QVariant sonuc;
    Okuyucu o(metin);
    // A failed parse and the text `null` both return an invalid variant. Only the error text tells
    // them apart, which is why it is cleared on success.
    if (!o.oku(sonuc, hata))
        return QVariant();
    if (hata)
        hata->clear();
    return sonuc;
}

QByteArray KavJson::yaz(const QVariant &deger)
{
    QByteArray out;
    yazDeger(out, deger);
    return out;
}

void KavJson::ekle(QByteArray &out, const QVariant &deger)
{
    yazDeger(out, deger);
}

void KavJson::metinEkle(QByteArray &out, const QString &metin)
{
    yazMetin(out, metin);
}

QVariantList KavJson::metindenListe(const QVariant &metin)
{
    // Goes by the stored type: a value that already is a list gives an empty result, as do broken
    // JSON and text holding an object.
    if (metin.typeId() != QMetaType::QString)
        return {};
    QString hata;
    const QVariant kok = parse(metin.toString().toUtf8(), &hata);
    if (!hata.isEmpty() || kok.typeId() != QMetaType::QVariantList)
        return {};
    return kok.toList();
}

// Looks at the type held, not at the value: the double 3.0, the text "3" and a bool are not
// integers here.
bool KavJson::tamsayiMi(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool KavJson::sayiMi(const QVariant &v)
{
    return tamsayiMi(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}
