/*
 * Decides by direct digit checks whether a text is a readable date, so that the usual form costs
 * no parsed date-time. okunur takes the parts from fixed positions, checks the calendar day and
 * the ranges of the time, and consults the local clock only when no Z ends the text. A text that
 * departs from the fixed form is handed to KavTarih::oku, whose answer then counts. yazildigiGibi
 * demands the exact written layout first and leaves the values to okunur.
 */
#include "TarihDenetimi.h"

#include "KavTarih.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QTime>

namespace {

int rakam(QStringView s, qsizetype i)
{
    const char16_t c = s[i].unicode();
    return c >= u'0' && c <= u'9' ? int(c - u'0') : -1;
}

// The value of the digits at [i, i + n), or -1 when one is not a digit.
int sayi(QStringView s, qsizetype i, qsizetype n)
{
    int v = 0;
    for (qsizetype k = i; k < i + n; ++k) {
        const int r = rakam(s, k);
        if (r < 0)
            return -1;
        v = v * 10 + r;
    }
    return v;
}

bool gunGecerli(int yil, int ay, int gun)
{
    if (yil < 1 || ay < 1 || ay > 12 || gun < 1)
        return false;
    static constexpr int gunler[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // The year 2000 is a leap year by the 400 rule and 1900 is not, so February ends at 28 + 1 in
    // the first and at 28 in the second.
    const bool artik = (yil % 4 == 0 && yil % 100 != 0) || yil % 400 == 0;
    return gun <= gunler[ay - 1] + (ay == 2 && artik ? 1 : 0);
}

// A local time is refused when the clock skips it; only a day whose offset from UTC changes
// can hold such a gap, so the full check is made on those days alone.
bool yereldeVar(int yil, int ay, int gun, int saat, int dakika, int saniye)
{
    // One cache for each thread, so no lock is needed. It is emptied once it holds more than 4096
    // days, which bounds its memory.
    thread_local QHash<qint64, bool> gecisliGunler;
    const QDate d(yil, ay, gun);
    const qint64 jd = d.toJulianDay();
    auto it = gecisliGunler.constFind(jd);
    if (it == gecisliGunler.cend()) {
        if (gecisliGunler.size() > 4096)
            gecisliGunler.clear();
        const auto fark = [&d](int gunFarki) {
            return QDateTime(d.addDays(gunFarki), QTime(0, 0), Qt::UTC).toLocalTime().offsetFromUtc();
        };
        // The offsets at UTC midnight one day before, one day after and two days after are
        // compared; when all three agree the day counts as free of a clock change.
        const int once = fark(-1);
        it = gecisliGunler.insert(jd, once != fark(1) || once != fark(2));
    }
    if (!*it)
        return true;
    return QDateTime(d, QTime(saat, dakika, saniye), Qt::LocalTime).isValid();
}

} // namespace

bool TarihDenetimi::okunur(QStringView s)
{
    const qsizetype n = s.size();
    const auto yavas = [s] { return KavTarih::oku(s.toString()).has_value(); };
    // The length is tested first, because positions 4 and 7 may be read only in a text that
    // reaches them.
    if (n < 10 || s[4] != u'-' || s[7] != u'-')
        return yavas();
    const int yil = sayi(s, 0, 4), ay = sayi(s, 5, 2), gun = sayi(s, 8, 2);
    if (yil < 0 || ay < 0 || gun < 0)
        return yavas();
    // A bare date stands for local midnight, which a clock change can skip as well.
    if (n == 10)
        return gunGecerli(yil, ay, gun) && yereldeVar(yil, ay, gun, 0, 0, 0);
    if (n < 19 || (s[10] != u'T' && s[10] != u' ') || s[13] != u':' || s[16] != u':')
        return yavas();
    const int saat = sayi(s, 11, 2), dakika = sayi(s, 14, 2), saniye = sayi(s, 17, 2);
    if (saat < 0 || dakika < 0 || saniye < 0)
        return yavas();
    qsizetype i = 19;
    if (i < n && s[i] == u'.') {
        const qsizetype bas = ++i;
        while (i < n && rakam(s, i) >= 0)
            ++i;
        // A point needs at least one digit after it: with "12:30:00." the index has not moved past
        // bas.
        if (i == bas)
            return yavas();
    }
    bool utc = false;
    if (i < n && s[i] == u'Z') {
        utc = true;
        ++i;
    }
    if (i != n)
        return yavas();
    if (!gunGecerli(yil, ay, gun) || saat > 23 || dakika > 59 || saniye > 59)
        return false;
    return utc || yereldeVar(yil, ay, gun, saat, dakika, saniye);
}

bool TarihDenetimi::yazildigiGibi(QStringView s)
{
    // Without the Z, milliseconds give 10 + 1 + 8 + 1 + 3 = 23 characters and microseconds 26.
    const qsizetype n = s.size() - (s.endsWith(u'Z') ? 1 : 0);
    if (n != 23 && n != 26)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        const bool ayrac = i == 4 || i == 7 || i == 10 || i == 13 || i == 16 || i == 19;
        if (!ayrac && rakam(s, i) < 0)
            return false;
    }
    if (s[4] != u'-' || s[7] != u'-' || s[10] != u'T' || s[13] != u':' || s[16] != u':' || s[19] != u'.')
        return false;
    // the writer leaves out microseconds of 0
    if (n == 26 && s.mid(23, 3) == QStringView(u"000"))
        return false;
    return okunur(s);
}
