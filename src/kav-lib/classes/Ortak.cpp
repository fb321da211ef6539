/*
 * Shared helpers for numbers, dates, texts, day masks, prices and a few device and network calls.
 * The number work rests on two steps: sayiGirdisi reads what somebody typed, and desenleBicimle
 * writes a number by a pattern. The money, quantity and expression methods combine the two, and
 * those that return a number round it by writing it as text and reading that text back. The count
 * of decimals is looked up in the settings at each call, while the cipher key is kept from its
 * first use.
 */
#include "Ortak.h"

#include "BarkodTarayici.h"
#include "CihazAdi.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KurulumAyarlari.h"
#include "Static.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QLocale>
#include <cmath>
#include <limits>
#include <memory>
#include <muParser.h>
#include <qcoro/qcoronetworkreply.h>

namespace {
bool bosMu(const QVariant &v) { return !v.isValid() || v.isNull(); }

enum class Tur { Bos, Mantiksal, Metin, Tamsayi, Gercel, Liste, Harita, Diger };

// Float and double share one kind, and so do the two list types, so propertyAta lets them replace
// each other.
Tur turu(const QVariant &v)
{
    if (bosMu(v))
        return Tur::Bos;
    switch (v.typeId()) {
    case QMetaType::Bool: return Tur::Mantiksal;
    case QMetaType::QString: return Tur::Metin;
    case QMetaType::Double:
    case QMetaType::Float: return Tur::Gercel;
    case QMetaType::QVariantList:
    case QMetaType::QStringList: return Tur::Liste;
    case QMetaType::QVariantMap: return Tur::Harita;
    default: return KavJson::tamsayiMi(v) ? Tur::Tamsayi : Tur::Diger;
    }
}

bool sayiTuru(Tur t) { return t == Tur::Tamsayi || t == Tur::Gercel; }

QString metinHali(const QVariant &v)
{
    if (bosMu(v))
        return QString();
    return v.toString();
}

// Parses like the service's clients do: point as decimal separator, blanks around allowed.
std::optional<double> sayiOku(const QString &metin)
{
    bool ok = false;
    const double d = metin.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

// A pattern without decimals can leave a bare mark at the end, as in "12.", which is cut off
// before reading. A text that is no number, such as the infinity sign, becomes 0.
double geriOku(const QString &bicimli)
{
    QString s = bicimli;
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return sayiOku(s).value_or(0);
}

double modulo(double a, double b) { return std::fmod(a, b); }

// Arithmetic only: no functions, no constants, and "%" the remainder. Built once per thread,
// as setting it up costs more than reading most expressions.
mu::Parser &hesapMakinesi()
{
    // A parser holds its current expression as state, so threads must not share one.
    thread_local std::unique_ptr<mu::Parser> p;
    if (!p) {
        auto yeni = std::make_unique<mu::Parser>();
        yeni->ClearFun();
        yeni->ClearConst();
        // Same rank as "*" and "/", read from the left: 10%4*2 is (10%4)*2 = 4.
        yeni->DefineOprt("%", &modulo, mu::prMUL_DIV, mu::oaLEFT, true);
        p = std::move(yeni);
    }
    return *p;
}
} // namespace

// The cipher is built from m_iv, so m_iv has to be declared before m_sifreleyici in the class.
Ortak::Ortak()
    : m_iv(KurulumAyarlari::deger(QStringLiteral("ORTAK_AES_IV")).toUtf8()), m_sifreleyici(key(), m_iv)
{
}

// Fixed at the first call: values loaded afterwards by KurulumAyarlari::dosyadanYukle do not
// change the key, although a new Ortak reads its IV afresh.
const QByteArray &Ortak::key()
{
    static const QByteArray k = KurulumAyarlari::deger(QStringLiteral("ORTAK_AES_ANAHTAR")).toUtf8();
    return k;
}

QString Ortak::sifrele(const QString &metin) const { return m_sifreleyici.metinSifrele(metin); }
QString Ortak::sifrecoz(const QString &metin) const { return m_sifreleyici.metinCoz(metin); }

// Updates hedef in place, but only under keys it already holds with a value of a matching kind. No
// key is added and a null never overwrites. Integers and reals may replace each other: {A: 1, B:
// "x"} updated from {A: 2.5, B: 7, C: 1} becomes {A: 2.5, B: "x"}.
QVariantMap &Ortak::propertyAta(QVariantMap &hedef, const QVariantMap &kaynak)
{
    for (auto k = kaynak.constBegin(); k != kaynak.constEnd(); ++k) {
        const Tur ks = turu(k.value());
        if (ks == Tur::Bos)
            continue;
        auto h = hedef.find(k.key());
        if (h == hedef.end())
            continue;
        const Tur hs = turu(h.value());
        if (hs == Tur::Bos)
            continue;
        if ((ks == hs && ks != Tur::Harita && ks != Tur::Diger) || (sayiTuru(ks) && sayiTuru(hs))
            || (ks == Tur::Diger && hs == Tur::Diger && k.value().typeId() == h.value().typeId())) {
            h.value() = k.value();
        } else if (ks == Tur::Harita && hs == Tur::Harita) {
            // Inner maps are merged rather than replaced, so keys found only in hedef survive.
            // toMap gives a copy, which is why the result is stored back.
            QVariantMap alt = h.value().toMap();
            propertyAta(alt, k.value().toMap());
            h.value() = alt;
        }
    }
    return hedef;
}

int Ortak::ondalikHaneSayisi(int type)
{
    const QVariant v = Static::ayarlarJsonSistem().value(type == 2 ? QStringLiteral("RAPOR_ONDALIK_HANE_SAYISI")
                                                                   : QStringLiteral("ONDALIK_HANE_SAYISI"));
    if (!KavJson::tamsayiMi(v))
        return 2;
    const qint64 n = v.toLongLong();
    // A negative or absurd setting would make an unusable pattern.
    return (n < 0 || n > 15) ? 2 : int(n);
}

// Writes a number by a pattern of "0", "#", "," and ".". Zeros set the least number of digits, "#"
// after the point allows further decimals, and the distance from the last comma to the point is
// the group size. With ",##0.00" and the marks "." and ",", 1234.5 is scaled to 123450, split into
// "1234" and "50", and written "1.234,50".
QString Ortak::desenleBicimle(double sayi, const QString &desen, QChar grupAyraci, QChar ondalikAyraci)
{
    if (std::isnan(sayi))
        sayi = 0;
    if (std::isinf(sayi))
        return sayi < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");

    const qsizetype nokta = desen.indexOf(QLatin1Char('.'));
    const QString tam = nokta < 0 ? desen : desen.left(nokta);
    const QString kesir = nokta < 0 ? QString() : desen.mid(nokta + 1);
    const bool gruplu = tam.contains(QLatin1Char(','));
    int grupBoyu = gruplu ? int(tam.size() - tam.lastIndexOf(QLatin1Char(',')) - 1) : 0;
    // A comma right before the point gives no group size, so three is taken; a size of 0 would
    // keep the grouping loop below from ending.
    if (gruplu && grupBoyu <= 0)
        grupBoyu = 3;
    const int enAzTam = std::max<int>(1, int(tam.count(QLatin1Char('0'))));
    const int enAzKesir = int(kesir.count(QLatin1Char('0')));
    const int enCokKesir = enAzKesir + int(kesir.count(QLatin1Char('#')));
    // A pattern that ends in its point keeps the mark: "##0." writes 12 with a decimal mark and
    // nothing after it.
    const bool ayracHep = nokta >= 0 && enCokKesir == 0;

    // 1.005 is stored a hair below itself: lift the scaled value by a few units of its last
    // place before rounding half away from zero, or such halves would round down.
    const double olcekli = std::fabs(sayi) * std::pow(10.0, enCokKesir);
    // 1.005 with two decimals scales to 100.49999999999999; the lift carries it just past 100.5,
    // and it rounds to 101, giving 1.01.
    const double yuvarli = std::round(olcekli * (1 + 16 * std::numeric_limits<double>::epsilon()));
    // Below 9.0e18 the value fits the 64-bit integer; a larger one is written from the double, as
    // the cast could overflow.
    QString rakamlar = yuvarli < 9.0e18 ? QString::number(qulonglong(yuvarli)) : QString::number(yuvarli, 'f', 0);
    // Leaves at least one digit for the whole part: 0.05 with two decimals is 5, padded to "005"
    // and split into "0" and "05".
    while (rakamlar.size() < enCokKesir + 1)
        rakamlar.prepend(QLatin1Char('0'));
    QString tamKisim = rakamlar.left(rakamlar.size() - enCokKesir);
    QString kesirKisim = rakamlar.right(enCokKesir);
    // Only decimals allowed by "#" may go: under "0.0##" the digits "500" shrink to "5", and "000"
    // stops at "0".
    while (kesirKisim.size() > enAzKesir && kesirKisim.endsWith(QLatin1Char('0')))
        kesirKisim.chop(1);
    while (tamKisim.size() < enAzTam)
        tamKisim.prepend(QLatin1Char('0'));
    // Working from the right keeps the positions still to come valid: 1234567 becomes 1234.567 and
    // then 1.234.567.
    if (gruplu && !grupAyraci.isNull())
        for (qsizetype i = tamKisim.size() - grupBoyu; i > 0; i -= grupBoyu)
            tamKisim.insert(i, grupAyraci);

    // The sign depends on the rounded value, so -0.001 with two decimals shows as zero without a
    // minus.
    QString sonuc = (sayi < 0 && yuvarli != 0) ? QStringLiteral("-") : QString();
    sonuc += tamKisim;
    if (!kesirKisim.isEmpty())
        sonuc += ondalikAyraci + kesirKisim;
    else if (ayracHep)
        sonuc += ondalikAyraci;
    return sonuc;
}

// A given format replaces the whole pattern, so prmOndalik and the decimal setting then have no
// effect. Otherwise prmOndalik is the pattern's part after the point; null, but not empty, means
// as many zeros as the setting says.
QString Ortak::formatMoney(const QVariant &tutar, const QString &, const QString &format, const QString &prmOndalik,
                           int type)
{
    const int n = ondalikHaneSayisi(type);
    const QString desen = !format.isEmpty()
                              ? format
                              : QStringLiteral(",##0.") + (prmOndalik.isNull() ? QString(n, QLatin1Char('0')) : prmOndalik);
    double sayi = 0;
    // A text is first read with a point as decimal mark, so "1.234" is 1.234 here. Only one that
    // fails this, such as "1.234,50", goes on to sayiGirdisi. What neither can read is shown as
    // zero.
    if (KavJson::sayiMi(tutar))
        sayi = tutar.toDouble();
    else if (tutar.typeId() == QMetaType::QString)
        // a text in this program's own form ("312,25", "1.234,50") counts as what it reads
        sayi = sayiOku(tutar.toString()).value_or(sayiGirdisi(tutar).value_or(0));
    return desenleBicimle(sayi, desen, QLatin1Char('.'), QLatin1Char(','));
}

// Up to six decimals without trailing zeros or grouping: 1.5 gives "1,5" and 2 gives "2".
// Unreadable input gives "0".
QString Ortak::formatMiktar(const QVariant &miktar)
{
    return desenleBicimle(sayiGirdisi(miktar).value_or(0), QStringLiteral("##0.######"), QChar(),
        QLatin1Char(','));
}

// Reads a typed number by working out which mark is the decimal one. "1.500,50" is 1500.5 and
// "1.500.000" is 1500000, but a single mark is taken as decimal, so "1.500" is 1.5. Empty,
// malformed or infinite input gives no value, which callers can tell apart from a real 0.
std::optional<double> Ortak::sayiGirdisi(const QVariant &deger)
{
    if (KavJson::sayiMi(deger)) {
        const double d = deger.toDouble();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    QString t = metinHali(deger).trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    if (t.isEmpty())
        return std::nullopt;
    const qsizetype nokta = t.lastIndexOf(QLatin1Char('.'));
    const qsizetype virgul = t.lastIndexOf(QLatin1Char(','));
    // With both marks the last one is the decimal mark ("1.500,50" here, "1,500.50" as
    // other programs write it); a mark that occurs more than once groups thousands.
    QChar ondalik;
    QChar grup;
    if (nokta >= 0 && virgul >= 0) {
        ondalik = nokta > virgul ? QLatin1Char('.') : QLatin1Char(',');
        grup = nokta > virgul ? QLatin1Char(',') : QLatin1Char('.');
    } else if (nokta >= 0 || virgul >= 0) {
        const QChar isaret = nokta >= 0 ? QLatin1Char('.') : QLatin1Char(',');
        if (t.count(isaret) == 1)
            ondalik = isaret;
        else
            grup = isaret;
    }
    // With both marks present the last one may still occur twice, as in "1.500,50,2"; that is
    // refused.
    if (!ondalik.isNull() && t.count(ondalik) != 1)
        return std::nullopt;
    // The decimal mark occurs once and comes last, so all group marks stand in the whole part, and
    // checking that part is enough.
    if (!grup.isNull()) {
        // groups of three digits only: "1.50.0" is no number
        const QString tam = ondalik.isNull() ? t : t.left(t.indexOf(ondalik));
        const QRegularExpression gruplu(
            QStringLiteral(R"(^[+-]?\d{1,3}(%1\d{3})+$)").arg(QRegularExpression::escape(QString(grup))));
        if (!gruplu.match(tam).hasMatch())
            return std::nullopt;
        t.remove(grup);
    }
    if (!ondalik.isNull())
        t.replace(ondalik, QLatin1Char('.'));
    static const QRegularExpression sayi(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)$)"));
    if (!sayi.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// Rounds to the pattern's decimals by writing and reading back: 12.345 with two decimals becomes
// "12.35" and then 12.35. The null group mark matters when the format has a comma, since geriOku
// cannot read grouped digits. Unreadable input gives 0.
double Ortak::inputFormatMoney(const QVariant &tutar, const QString &format)
{
    const auto sayi = sayiGirdisi(tutar);
    if (!sayi)
        return 0;
    const QString desen = format.isEmpty() ? QStringLiteral("##0.") + QString(ondalikHaneSayisi(), QLatin1Char('0')) : format;
    return geriOku(desenleBicimle(*sayi, desen, QChar(), QLatin1Char('.')));
}

// Evaluates typed arithmetic: "1.500,50*2" is rewritten as "1500.5*2" and gives 3001, rounded to
// the decimals of the setting. Empty text, a character outside the permitted set, a malformed
// number or a failed evaluation gives no value.
std::optional<double> Ortak::hesapGirdisi(const QVariant &deger)
{
    try {
        const QString metin = metinHali(deger).trimmed();
        // arithmetic, comparisons and ?: only: no names, so neither functions nor constants
        // nor variables, and neither "^" nor the logical "&&" and "||"
        static const QRegularExpression izinli(QStringLiteral(R"(^[0-9.,\s+\-*/%()<>=!?:]*$)"));
        if (metin.isEmpty() || !izinli.match(metin).hasMatch())
            return std::nullopt;
        // every number as the fields show it ("1.500,00") in the evaluator's form
        static const QRegularExpression sayiParcasi(QStringLiteral(R"([0-9.,]+)"));
        QString ifade;
        qsizetype son = 0;
        auto it = sayiParcasi.globalMatch(metin);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const auto d = sayiGirdisi(m.captured());
            if (!d)
                return std::nullopt;
            // The text between two numbers is copied as it stands. Seventeen significant digits
            // carry a double over without loss.
            ifade += metin.mid(son, m.capturedStart() - son) + QString::number(*d, 'g', 17);
            son = m.capturedEnd();
        }
        ifade += metin.mid(son);
        mu::Parser &p = hesapMakinesi();
        p.SetExpr(ifade.toStdString());
        // A malformed expression makes muParser throw, which ends in the catch below. Division by
        // zero gives no value either way, whether it throws or yields an infinity.
        const double sonuc = p.Eval();
        if (!std::isfinite(sonuc))
            return std::nullopt;
        const QString desen = QStringLiteral("##0.") + QString(ondalikHaneSayisi(), QLatin1Char('0'));
        const double yuvarli = geriOku(desenleBicimle(sonuc, desen, QChar(), QLatin1Char('.')));
        return std::isfinite(yuvarli) ? std::optional<double>(yuvarli) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

// A failure and a true result of 0 look alike here; a caller that must tell them apart needs
// hesapGirdisi.
double Ortak::calculateFormatMoney(const QVariant &deger)
{
    return hesapGirdisi(deger).value_or(0);
}

// An invalid date is replaced by the present moment, whereas tarihGoster returns an empty text for
// it. The C locale keeps day and month names independent of the machine's language.
QString Ortak::formatDatetime(const QDateTime &tarih, const QString &format)
{
    const QDateTime t = tarih.isValid() ? tarih : QDateTime::currentDateTime();
    return QLocale::c().toString(t, format);
}

QString Ortak::tarihDeseni(bool saatli)
{
    return saatli ? QStringLiteral("dd.MM.yyyy HH:mm") : QStringLiteral("dd.MM.yyyy");
}

QString Ortak::tarihGoster(const QDateTime &tarih, bool saatli)
{
    return tarih.isValid() ? QLocale::c().toString(tarih, tarihDeseni(saatli)) : QString();
}

// Keeps the day as written and drops the time: 2024-03-05T23:30:00Z gives 5 March at local
// midnight, with no shift into local time. Text that is no ISO date gives an invalid result.
QDateTime Ortak::shortDate(const QString &metin)
{
    QDateTime t = QDateTime::fromString(metin.trimmed(), Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(metin.trimmed(), Qt::ISODate);
    QDate gun = t.isValid() ? t.date() : QDate::fromString(metin.trimmed(), Qt::ISODate);
    if (!gun.isValid())
        return QDateTime();
    return QDateTime(gun, QTime(0, 0));
}

QDateTime Ortak::tarihiSaatleBirlestir(const QDate &tarih, const QTime &saat)
{
    return QDateTime(tarih, QTime(saat.hour(), saat.minute(), 0));
}

// Counts full 24-hour spans and not calendar days: from 23:00 yesterday to 01:00 today is 0. A
// future date gives a negative count, so 36 hours ahead is -1.
int Ortak::tarihFarkiHesapla(const QDateTime &tarih)
{
    if (!tarih.isValid())
        return 0;
    const qint64 ms = tarih.msecsTo(QDateTime::currentDateTime());
    return int(ms / 86400000); // C++ division truncates toward zero
}

namespace {
// The order is fixed from Monday to Sunday: dayGetStringName indexes it by dayOfWeek() - 1, and
// orderDays gives entry i the bit 1 << i.
const char *const gunAnahtarlari[] = {"pazartesi", "sali", "carsamba", "persembe", "cuma", "cumartesi", "pazar"};
}

QString Ortak::dayGetStringName(const QDate &tarih)
{
    if (!tarih.isValid())
        return QString();
    return Static::getLangData(QString::fromLatin1(gunAnahtarlari[tarih.dayOfWeek() - 1]));
}

// Expands a mask into seven entries, Monday first, each with its own bit as VALUE. Mask 5 is 1 + 4
// and selects Monday and Wednesday.
QVariantList Ortak::orderDays(const QVariant &maske)
{
    qint64 m = 0;
    if (KavJson::tamsayiMi(maske))
        m = maske.toLongLong();
    // The distinct day values add up to at most 127; any other mask selects nothing.
    const bool gecerli = m > 0 && m <= 127;
    QVariantList l;
    for (int i = 0; i < 7; ++i) {
        const qint64 deger = qint64(1) << i;
        QVariantMap g;
        g.insert(QStringLiteral("ID"), qlonglong(i + 1));
        g.insert(QStringLiteral("NAME"), Static::getLangData(QString::fromLatin1(gunAnahtarlari[i])));
        g.insert(QStringLiteral("VALUE"), qlonglong(deger));
        g.insert(QStringLiteral("SELECTED"), gecerli && (m & deger) != 0);
        l << g;
    }
    return l;
}

// The reverse of orderDays. The values are added and not combined as bits, so a day listed twice
// would count twice.
qint64 Ortak::orderDaysOfNumber(const QVariantList &gunler)
{
    qint64 toplam = 0;
    for (const QVariant &v : gunler) {
        const QVariantMap g = v.toMap();
        if (g.value(QStringLiteral("SELECTED")).toBool())
            toplam += g.value(QStringLiteral("VALUE")).toLongLong();
    }
    return toplam;
}

// The length alone decides, and the characters are not checked. Ten are taken as a number without
// prefix, eleven as one whose leading 0 completes "+90", and twelve as one that already starts
// with 90. Any other length comes back with only its blanks removed.
QString Ortak::phoneFormat(const QString &telefon)
{
    if (telefon.isEmpty())
        return telefon;
    QString t = telefon.trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    switch (t.size()) {
    case 10: return QStringLiteral("+90") + t;
    case 11: return QStringLiteral("+9") + t;
    case 12: return QStringLiteral("+") + t;
    default: return t;
    }
}

// Adds one to the number in a text, carrying leftwards and passing over whatever is not a digit:
// "A-099" becomes "A-100", "F1-9" becomes "F2-0" and "A99" becomes "A100". A text without digits
// comes back unchanged.
QString Ortak::setStringNumber(const QString &numara)
{
    QString s = numara;
    qsizetype enSolRakam = -1;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        const QChar c = s.at(i);
        // isDigit also accepts digits of other scripts, whose codes lie above '9'; those are
        // passed over like letters.
        if (!c.isDigit() || c.unicode() > '9')
            continue;
        enSolRakam = i;
        if (c != QLatin1Char('9')) {
            s[i] = QChar(c.unicode() + 1);
            return s;
        }
        s[i] = QLatin1Char('0');
    }
    // All digits were nines: grow the number instead of wrapping to zeros, which would
    // hand out numbers of the series again.
    if (enSolRakam >= 0)
        s.insert(enSolRakam, QLatin1Char('1'));
    return s;
}

// Joins the epoch milliseconds, now 13 digits, a random number from 0 to 98 and the user id if it
// is not negative. The cut to 15 characters leaves room for at most one digit of the id.
QString Ortak::createGuid()
{
    QString g = QString::number(QDateTime::currentMSecsSinceEpoch())
                + QString::number(QRandomGenerator::global()->bounded(99));
    const qint64 id = KavLocalStorage().kullaniciId();
    if (id >= 0)
        g += QString::number(id);
    return g.left(15);
}

QString Ortak::trLowerCase(const QString &metin)
{
    QString s = metin;
    s.replace(QStringLiteral("İ"), QStringLiteral("i"));
    s.replace(QStringLiteral("Ö"), QStringLiteral("ö"));
    s.replace(QStringLiteral("Ç"), QStringLiteral("ç"));
    s.replace(QStringLiteral("I"), QStringLiteral("ı"));
    s.replace(QStringLiteral("Ğ"), QStringLiteral("ğ"));
    s.replace(QStringLiteral("Ü"), QStringLiteral("ü"));
    s.replace(QStringLiteral("Ş"), QStringLiteral("ş"));
    return s;
}

QString Ortak::getTTECharacters(const QString &metin)
{
    QString s = metin;
    const std::pair<const char *, const char *> harfler[] = {
        {"ş", "s"}, {"ı", "i"}, {"İ", "I"}, {"ü", "u"}, {"Ü", "U"}, {"ö", "o"},
        {"Ö", "O"}, {"Ç", "C"}, {"ç", "c"}, {"Ş", "S"}, {"Ğ", "G"}, {"ğ", "g"},
    };
    // The keys are UTF-8 and need fromUtf8. Each replacement is a single letter, so the text keeps
    // its length.
    for (const auto &[tr, ascii] : harfler)
        s.replace(QString::fromUtf8(tr), QString::fromLatin1(ascii));
    return s;
}

// Failed parsing gives an empty list and not a null value. Valid JSON keeps its own type, so an
// object arrives as a map.
QVariant Ortak::kavJsonDecode(const QVariant &deger)
{
    QString hata;
    const QVariant v = KavJson::parse(metinHali(deger).toUtf8(), &hata);
    if (!hata.isEmpty() || !v.isValid())
        return QVariantList();
    return v;
}

QList<QVariantMap> Ortak::makeModifiableResults(const QList<QVariantMap> &satirlar)
{
    return satirlar;
}

// Any state other than 1, 2 or 3, including a value that is not an integer, shows as waiting, in
// black.
QVariantMap Ortak::syncDurumGetir(const QVariant &isSync)
{
    const qint64 d = KavJson::tamsayiMi(isSync) ? isSync.toLongLong() : 0;
    QString baslik = Static::getLangData(QStringLiteral("Beklemede"));
    QColor renk = Qt::black;
    if (d == 1) {
        baslik = Static::getLangData(QStringLiteral("Gönderildi"));
        renk = QColor(0x38, 0x8E, 0x3C);
    } else if (d == 2) {
        baslik = Static::getLangData(QStringLiteral("Aynı numaralı fiş var"));
        renk = QColor(0x7B, 0x1F, 0xA2);
    } else if (d == 3) {
        baslik = Static::getLangData(QStringLiteral("Erp sisteminizi kontrol ediniz."));
        renk = QColor(0xD3, 0x2F, 0x2F);
    }
    return {{QStringLiteral("renk"), renk}, {QStringLiteral("title"), baslik}};
}

// The left text comes from the first row alone, so the rows are expected to share their value of
// alan. BAKIYE values that are not numbers are left out of the sum, and an empty group shows a
// total of zero.
Ortak::GrupBasligi Ortak::customGroupWidgetToplamBilgisi(const QString &alan, const QList<QVariantMap> &satirlar)
{
    GrupBasligi b;
    if (!satirlar.isEmpty())
        b.sol = metinHali(satirlar.first().value(alan));
    double toplam = 0;
    for (const QVariantMap &s : satirlar) {
        const QVariant v = s.value(QStringLiteral("BAKIYE"));
        if (KavJson::sayiMi(v))
            toplam += v.toDouble();
    }
    b.sag = formatMoney(toplam);
    return b;
}

QString Ortak::deviceIDGetir()
{
    return CihazAdi::aktif().tamAd();
}

// adres is taken by value because the coroutine may outlive the caller's text while it waits. The
// manager is declared before the reply, so the reply is destroyed first.
QCoro::Task<QString> Ortak::networkImageToBase64(QString adres)
{
    QNetworkAccessManager nam;
    std::unique_ptr<QNetworkReply> cevap(nam.get(QNetworkRequest(QUrl(adres))));
    co_await cevap.get();
    if (cevap->error() != QNetworkReply::NoError)
        co_return QString();
    co_return QString::fromLatin1(cevap->readAll().toBase64());
}

QCoro::Task<QString> Ortak::barcodeScanner()
{
    BarkodTarayici *t = BarkodTarayici::aktif();
    // Without an active scanner the result is an empty text, and nothing is awaited.
    if (!t)
        co_return QString();
    co_return co_await t->tara();
}

// Haversine distance between two points given in degrees. 12742 is the Earth's mean diameter in
// kilometres, so the result is in kilometres: one degree of latitude comes to about 111.2.
double Ortak::calculateDistance(double lat1, double lon1, double lat2, double lon2)
{
    const double p = M_PI / 180.0;
    const double a = 0.5 - std::cos((lat2 - lat1) * p) / 2
                     + std::cos(lat1 * p) * std::cos(lat2 * p) * (1 - std::cos((lon2 - lon1) * p)) / 2;
    return 12742 * std::asin(std::sqrt(a));
}

// Computes a line's totals from unit price p, quantity q, tax percentage v and six discount
// percentages. With p 120, q 2, v 20, tax included and d1 10, the net unit price is 100, toplam
// 200, the discount 20, araToplam 180, the tax 36 and genelToplam 216.
Price Ortak::fiyatHesapla(double p, double q, double v, double d1, double d2, double d3, double d4, double d5,
                          double d6, int kdvDahil, int trCode, std::optional<double> birimEkVergi,
                          std::optional<double> ekVergiOrani, std::optional<double> effectKdv)
{
    const double f = 1 + v / 100;
    // The tax is taken out only when the factor is positive, which also prevents a division by
    // zero at v = -100.
    const double u = (kdvDahil == 1 && f > 0) ? p / f : p;
    const double g = u * q;
    // Each discount applies to what the earlier ones left, not to the full amount: 10 and 10
    // percent on 200 take 20 and then 18.
    const double a1 = g * d1 / 100;
    const double a2 = (g - a1) * d2 / 100;
    const double a3 = (g - a1 - a2) * d3 / 100;
    const double r = g - a1 - a2 - a3;
    const double a4 = r * d4 / 100;
    const double a5 = (r - a4) * d5 / 100;
    const double a6 = (r - a4 - a5) * d6 / 100;
    const double iskonto = a1 + a2 + a3 + a4 + a5 + a6;
    const double net = g - iskonto;

    double ekVergi = 0;
    if (birimEkVergi)
        ekVergi += q * *birimEkVergi;
    // A factor of the net amount and not a percentage, unlike v and the discounts: 0.1 adds a
    // tenth.
    if (ekVergiOrani)
        ekVergi += net * *ekVergiOrani;

    // Only an effectKdv that is present and 0 taxes the extra tax as well. With net 180, extra tax
    // 10 and v 20, the tax is then 38 instead of 36.
    const double kdv = (effectKdv && *effectKdv == 0) ? ekVergi * v / 100 + net * v / 100 : net * v / 100;

    Price s;
    s.toplam = g;
    s.araToplam = net;
    s.genelToplam = net + kdv + ekVergi;
    s.kdvToplam = kdv;
    // For trCode 7 the reported discount includes tax, so 20 at 20 percent is given as 24. The
    // other totals are not affected.
    s.iskontoToplam = trCode == 7 ? iskonto * f : iskonto;
    s.kdvOrani = v;
    s.ekVergiToplam = ekVergi;
    return s;
}
