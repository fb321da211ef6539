/*
 * Turns loosely typed service values into numbers, texts, dates and sort keys, fills the statement
 * header template and builds two small widgets for the report pages. The functions are static and
 * hold no state; extreUstBilgi reads its template from the system settings and passes escaped
 * customer values to tekGecisteDoldur. The two yerelSiraAnahtari overloads pack a local time into
 * the same digit layout, so a key from a text can be compared with a key from a QDateTime. Change
 * one and the other has to follow.
 */
#include "MusteriRaporOrtak.h"

#include <algorithm>

#include "KavJson.h"
#include "KavTarih.h"
#include "KwListeParcalari.h"
#include "KwSmallCard.h"
#include "KwTema.h"
#include "Ortak.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// A decimal comma is turned into a point before reading, so "12,5" gives 12.5. Text with both
// separators does not read: "1.234,5" becomes "1.234.5" and counts as 0.
double MusteriRaporOrtak::sayi(const QVariant &v)
{
    if (KavJson::sayiMi(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        QString s = v.toString().trimmed();
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        const double d = s.toDouble(&ok);
        return ok ? d : 0;
    }
    return 0;
}

std::optional<qint64> MusteriRaporOrtak::tamsayi(const QVariant &v)
{
    if (KavJson::tamsayiMi(v))
        return v.toLongLong();
    if (KavJson::sayiMi(v)) {
        const double d = v.toDouble();
        // A fraction is refused, not rounded: 5.0 gives 5, while 5.5 is cut to 5, differs from the
        // original and gives none.
        if (d == double(qint64(d)))
            return qint64(d);
        return std::nullopt;
    }
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

QString MusteriRaporOrtak::metin(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// A bare date becomes local midnight. Other types go through their text, and one that does not
// read gives an invalid QDateTime, which the caller has to check for.
QDateTime MusteriRaporOrtak::tarih(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const auto t = KavTarih::oku(metin(v));
    return t ? t->zaman : QDateTime();
}

// Reads the fields at their fixed positions without building a QDateTime. "2024-03-05T14:07:09.25"
// gives 202403051407 up to the minute, then 09250 for seconds and milliseconds: 20240305140709250.
std::optional<qint64> MusteriRaporOrtak::yerelSiraAnahtari(const QString &m)
{
    const qsizetype n = m.size();
    if (n < 10)
        return std::nullopt;
    const auto rakam = [&m](qsizetype i) { return m.at(i).unicode() - u'0'; };
    // A character that is not a digit gives -1, which the range checks further down turn into
    // none.
    const auto sayi = [&](qsizetype bas, int adet) -> int {
        int v = 0;
        for (int i = 0; i < adet; ++i) {
            const int r = rakam(bas + i);
            if (r < 0 || r > 9)
                return -1;
            v = v * 10 + r;
        }
        return v;
    };
    if (m.at(4) != u'-' || m.at(7) != u'-')
        return std::nullopt;
    const int yil = sayi(0, 4), ay = sayi(5, 2), gun = sayi(8, 2);
    if (yil < 0 || ay < 1 || ay > 12 || gun < 1 || gun > 31)
        return std::nullopt;
    int saat = 0, dakika = 0, saniye = 0, ms = 0;
    qsizetype i = 10;
    // A date alone keeps zeros for the time and sorts as midnight. The length test stands before
    // m.at(13) because at() must not be called past the end.
    if (n > 10) {
        if ((m.at(10) != u'T' && m.at(10) != u' ') || n < 16 || m.at(13) != u':')
            return std::nullopt;
        saat = sayi(11, 2);
        dakika = sayi(14, 2);
        i = 16;
        if (n > 16) {
            if (n < 19 || m.at(16) != u':')
                return std::nullopt;
            saniye = sayi(17, 2);
            i = 19;
            if (n > 19) {
                if (m.at(19) != u'.' || n == 20)
                    return std::nullopt;
                // The weight falls from 100 to 10, 1 and then 0: ".5" is 500 ms, and digits after
                // the third are checked but add nothing. A zone suffix such as "Z" is not a digit
                // and gives none.
                int carpan = 100;
                for (i = 20; i < n; ++i) {
                    const int r = rakam(i);
                    if (r < 0 || r > 9)
                        return std::nullopt;
                    ms += r * carpan;
                    carpan /= 10;
                }
            }
        }
        if (saat < 0 || saat > 23 || dakika < 0 || dakika > 59 || saniye < 0 || saniye > 59)
            return std::nullopt;
    }
    // Seconds and milliseconds together reach at most 59999, so the factor 100000 keeps them from
    // running into the minute. The qint64 cast comes first because the product does not fit an
    // int.
    return ((((qint64(yil) * 100 + ay) * 100 + gun) * 100 + saat) * 100 + dakika) * 100000 + saniye * 1000 + ms;
}

// Converts to local time first, so a UTC value lines up with keys made from local texts.
qint64 MusteriRaporOrtak::yerelSiraAnahtari(const QDateTime &t)
{
    const QDateTime y = t.toLocalTime();
    const QDate d = y.date();
    const QTime s = y.time();
    return ((((qint64(d.year()) * 100 + d.month()) * 100 + d.day()) * 100 + s.hour()) * 100 + s.minute()) * 100000
        + s.second() * 1000 + s.msec();
}

// Edits m in place and leaves it alone when yer is absent. Unlike in tekGecisteDoldur, a second
// call can hit a placeholder that the first one's value brought in.
void MusteriRaporOrtak::ilkiniDegistir(QString &m, const QString &yer, const QString &deger)
{
    const qsizetype i = m.indexOf(yer);
    if (i >= 0)
        m.replace(i, yer.size(), deger);
}

QString MusteriRaporOrtak::vergiNo(const QVariantMap &cari)
{
    const QString vn = metin(cari.value(QStringLiteral("TAXNR")));
    return vn.isEmpty() ? metin(cari.value(QStringLiteral("TCKNO"))) : vn;
}

// Finds the positions in the untouched template, sorts them and copies text and values in that
// order. With "#A# #B#", "#B#" for #A# and "1" for #B#, the result is "#B# 1".
QString MusteriRaporOrtak::tekGecisteDoldur(const QString &sablon, const QList<std::pair<QString, QString>> &degerler,
    const QHash<QString, qsizetype> &aramaBaslari)
{
    struct Yer
    {
        qsizetype bas;
        qsizetype uzunluk;
        // Points into degerler, which outlives this call's list, so no value is copied before the
        // output is built.
        const QString *deger;
    };
    QList<Yer> yerler;
    for (const auto &[yer, deger] : degerler) {
        // An empty placeholder would match at the start of the template, so it is skipped like one
        // that is not found.
        const qsizetype i = yer.isEmpty() ? -1 : sablon.indexOf(yer, aramaBaslari.value(yer, 0));
        if (i >= 0)
            yerler << Yer { i, yer.size(), &deger };
    }
    std::sort(yerler.begin(), yerler.end(), [](const Yer &a, const Yer &b) { return a.bas < b.bas; });
    QString m;
    qsizetype konum = 0;
    for (const Yer &y : std::as_const(yerler)) {
        if (y.bas < konum)
            continue; // overlaps a placeholder already filled
        m += QStringView(sablon).mid(konum, y.bas - konum);
        m += *y.deger;
        konum = y.bas + y.uzunluk;
    }
    m += QStringView(sablon).mid(konum);
    return m;
}

QString MusteriRaporOrtak::extreUstBilgi(const QVariantMap &cari)
{
    return tekGecisteDoldur(metin(Static::ayarlarJsonSistem().value(QStringLiteral("EXTRE_UST_BILGI"))),
        { { QStringLiteral("#SIMDIKI_TARIH#"), Ortak::formatDatetime(QDateTime::currentDateTime()) },
            { QStringLiteral("#CARI_UNVAN#"), metin(cari.value(QStringLiteral("DEFINITION_"))).toHtmlEscaped() },
            { QStringLiteral("#CARI_VD#"), metin(cari.value(QStringLiteral("TAXOFFICE"))).toHtmlEscaped() },
            { QStringLiteral("#CARI_VN#"), vergiNo(cari).toHtmlEscaped() } });
}

// The widget has no parent; the caller has to place it in a layout or delete it. The three cards
// share the width equally.
QWidget *MusteriRaporOrtak::toplamSatiri(const QVariantMap &t)
{
    constexpr char16_t paraIkonu = 0xe227; // attach_money
    const auto para = [&t](const char *alan) {
        return Ortak::formatMoney(t.value(QLatin1String(alan)), QString(), QString(), QString(), 2);
    };
    const QString simge = QStringLiteral(" (") + metin(t.value(QStringLiteral("DovizSimge"))) + QStringLiteral(")");
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("toplamSatiri"));
    w->setFixedHeight(105);
    auto *satir = new QHBoxLayout(w);
    satir->setContentsMargins(0, 0, 0, 0);
    const auto kart = [&](const QString &baslik, const char *anahtar, const QColor &renk, const char *ad) {
        auto *k = new KwSmallCard(
            baslik, paraIkonu, renk, [](QString) {}, Static::getLangData(QLatin1String(anahtar)) + simge);
        k->setObjectName(QLatin1String(ad));
        satir->addWidget(k, 1);
    };
    kart(para("Borc"), "borc", KwTema::yesil(), "borcKarti");
    kart(para("Alacak"), "alacak", KwTema::kirmizi(), "alacakKarti");
    kart(para("ToplamBakiye") + QLatin1Char(' ') + metin(t.value(QStringLiteral("BorcAlacakBilgi"))), "bakiye",
        KwTema::renk(), "bakiyeKarti");
    return w;
}

// Returned without a parent as well. Both texts are light, so the widget needs a dark or coloured
// background.
QWidget *MusteriRaporOrtak::baslikWidget(const QString &baslik, const QVariantMap &cari)
{
    auto *w = new QWidget;
    auto *k = new QVBoxLayout(w);
    k->setContentsMargins(0, 0, 0, 0);
    k->setSpacing(0);
    auto *b = new QLabel(baslik);
    b->setObjectName(QStringLiteral("sayfaBasligi"));
    b->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    k->addWidget(b);
    auto *alt = KwListeParcalari::etiket(metin(cari.value(QStringLiteral("DEFINITION_"))));
    alt->setObjectName(QStringLiteral("cariAdi"));
    alt->setStyleSheet(QStringLiteral("color: rgba(255,255,255,180); font-size: 11px;"));
    k->addWidget(alt);
    return w;
}
