/*
 * Reads and writes timestamps with microseconds. QDateTime stops at milliseconds, so the last
 * three digits travel beside it in mikro, and both writers append them to the millisecond text.
 * oku() leaves a time either local or UTC, which decides whether a Z is written.
 */
#include "KavTarih.h"

#include <QRegularExpression>
#include <QTimeZone>

QString KavTarih::yaz() const
{
    if (!zaman.isValid())
        return QString();
    // A time with a known offset or zone is stored as UTC with a Z; a local one stays unmarked,
    // and oku() takes it as local again.
    const bool utc = zaman.timeSpec() == Qt::UTC || zaman.timeSpec() == Qt::OffsetFromUTC
                     || zaman.timeSpec() == Qt::TimeZone;
    const QDateTime z = utc ? zaman.toUTC() : zaman;
    QString s = z.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Padded to three digits: 7 after .123 must give .123007, not .1237.
    if (mikro != 0)
        s += QStringLiteral("%1").arg(mikro, 3, 10, QLatin1Char('0'));
    if (utc)
        s += QLatin1Char('Z');
    return s;
}

QString KavTarih::servisMetni() const
{
    if (!zaman.isValid())
        return QString();
    // Unlike yaz(), a time with an offset or zone is turned to local time here and gets no mark.
    const bool utc = zaman.timeSpec() == Qt::UTC;
    const QDateTime z = utc ? zaman : zaman.toLocalTime();
    QString s = z.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (mikro != 0)
        s += QStringLiteral("%1").arg(mikro, 3, 10, QLatin1Char('0'));
    if (utc)
        s += QLatin1Char('Z');
    return s;
}

std::optional<KavTarih> KavTarih::oku(const QString &metin)
{
    // Separators are optional, so 20240501 matches too; a zone is accepted only after a time.
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{4})-?(\\d{2})-?(\\d{2})"
        "(?:[T ](\\d{2})(?::?(\\d{2})(?::?(\\d{2})(?:[.,](\\d+))?)?)?"
        "(Z|[+-]\\d{2}(?::?\\d{2})?)?)?$"));
    const auto m = re.match(metin.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return std::nullopt;
    const int sa = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    const int dk = m.captured(5).isEmpty() ? 0 : m.captured(5).toInt();
    const int sn = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    // Brought to exactly six digits, further ones cut without rounding: "5" becomes 500000, thus
    // 500 ms and mikro 0; "1234567" becomes 123456, thus 123 ms and mikro 456.
    QString kesir = m.captured(7).left(6);
    while (kesir.size() < 6)
        kesir += QLatin1Char('0');
    const int mikroToplam = kesir.toInt();
    const QTime t(sa, dk, sn, mikroToplam / 1000);
    if (!t.isValid())
        return std::nullopt;

    KavTarih k;
    k.mikro = mikroToplam % 1000;
    const QString bolge = m.captured(8);
    if (bolge.isEmpty()) {
        k.zaman = QDateTime(d, t, Qt::LocalTime);
    } else if (bolge == QLatin1String("Z")) {
        k.zaman = QDateTime(d, t, Qt::UTC);
    } else {
        // "-05:30" gives -(5*3600 + 30*60) = -19800 seconds, so 12:00 is kept as 17:30 UTC.
        const int isaret = bolge.startsWith(QLatin1Char('-')) ? -1 : 1;
        QString rakam = bolge.mid(1);
        rakam.remove(QLatin1Char(':'));
        const int bSaat = rakam.left(2).toInt();
        const int bDakika = rakam.size() > 2 ? rakam.mid(2, 2).toInt() : 0;
        k.zaman = QDateTime(d, t, Qt::OffsetFromUTC, isaret * (bSaat * 3600 + bDakika * 60)).toUTC();
    }
    // An offset can carry 9999-12-31 past the last year the stored form can hold.
    if (!k.zaman.isValid() || k.zaman.date().year() < 1 || k.zaman.date().year() > 9999)
        return std::nullopt;
    return k;
}

KavTarih KavTarih::simdi()
{
    return from(QDateTime::currentDateTime());
}

KavTarih KavTarih::from(const QDateTime &dt)
{
    KavTarih k;
    k.zaman = dt;
    return k;
}
