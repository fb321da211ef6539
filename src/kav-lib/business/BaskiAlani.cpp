/*
 * Puts field values into the #name# places of a print template, and turns loosely typed values
 * into the text, number or date such a field needs. The readers of a QVariant test for an absent
 * value first, so each has its own answer for it: empty text, the caller's default or no date.
 */
#include "BaskiAlani.h"

#include "BtYazici.h"
#include "Ortak.h"
#include "YaziSablonu.h"

#include <QLocale>

void BaskiAlani::operator()(YaziSablonu &s, const QString &alan, const QString &deger, int secenek) const
{
    const QString yerTutucu = QLatin1Char('#') + alan + QLatin1Char('#');
    if (!s.icerir(yerTutucu))
        return;
    const QString d = (secenek & Harf) ? BtYazici::turkishToEnglish(deger) : deger;
    // Ham turns the HTML form off for this one field, even when m_html is set.
    s.doldur(yerTutucu, BtYazici::alanMetni(alan, d, m_nitelikler, m_genislik, m_html && !(secenek & Ham)));
}

QString BaskiAlani::metin(const QVariant &v)
{
    if (yok(v))
        return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return duzSayi(v.toDouble());
    return v.toString();
}

double BaskiAlani::sayi(const QVariant &v, double varsayilan)
{
    if (yok(v))
        return varsayilan;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Text that is no number gives the default too, not 0.
    return ok ? d : varsayilan;
}

QString BaskiAlani::duzSayi(double d)
{
    // The shortest digits that read back as the same double: 0.1 stays 0.1, 3 becomes 3.0, and
    // 1e+20 keeps its exponent without a suffix.
    QString s = QString::number(d, 'g', QLocale::FloatingPointShortest);
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')) && !s.contains(QLatin1String("inf"))
        && !s.contains(QLatin1String("nan")))
        s += QStringLiteral(".0");
    return s;
}

QString BaskiAlani::para(double d)
{
    return Ortak::formatMoney(QVariant(d));
}

std::optional<QDateTime> BaskiAlani::tarih(const QVariant &v)
{
    if (yok(v))
        return std::nullopt;
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString s = v.toString().trimmed();
    QDateTime t = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(s, Qt::ISODate);
    if (!t.isValid())
        t = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Last resort: the first ten characters as a date at midnight, whatever follows them.
    if (!t.isValid()) {
        const QDate g = QDate::fromString(s.left(10), Qt::ISODate);
        if (g.isValid())
            t = QDateTime(g, QTime(0, 0));
    }
    if (!t.isValid())
        return std::nullopt;
    return t;
}
