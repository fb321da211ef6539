/*
 * Holds the two quick checks of TarihDenetimi against what KavTarih does with the same text.
 * okunur has to agree with whether oku returns a value, and yazildigiGibi with whether yaz gives
 * the text back unchanged. Tables cover the accepted and refused forms, and a loop covers the
 * calendar of two whole years. The expected results for skipped hours hold only in the zone that
 * initTestCase sets for the whole run.
 */
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "TarihDenetimi.h"

#include <QTest>
#include <ctime>

// The shape check of the downloads answers with its own reader; it must take and refuse
// exactly the texts the records' reader takes and refuses.
class TarihDenetimiTest : public QObject
{
    Q_OBJECT
private:
    // The old value alone cannot tell an unset TZ from an empty one, so the flag beside it
    // remembers which it was.
    QByteArray m_eskiTz;
    bool m_tzVardi = false;

private slots:
    void initTestCase()
    {
        // A zone whose clock skips an hour, so a local time can be one that never was.
        m_tzVardi = qEnvironmentVariableIsSet("TZ");
        // Read before the next line overwrites it, or the old zone would be lost.
        m_eskiTz = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        // The C library keeps its zone data until tzset reads TZ again.
        tzset();
    }

    // TZ belongs to the whole process, so it is put back for whatever runs afterwards. Setting it
    // to an empty text is not the same as removing it, hence the two branches.
    void cleanupTestCase()
    {
        if (m_tzVardi)
            qputenv("TZ", m_eskiTz);
        else
            qunsetenv("TZ");
        tzset();
    }

    void eskiOkuyucuIleAyni_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("okunur");
        const auto satir = [](const char *ad, const QString &m, bool o) { QTest::newRow(ad) << m << o; };
        // the service's forms
        satir("saniyeli", "2024-03-05T14:07:09", true);
        satir("milisaniyeli", "2024-03-05T14:07:09.123", true);
        satir("mikrosaniyeli", "2024-03-05T14:07:09.123456", true);
        // Ten fraction digits are more than microseconds hold, and the text is still readable.
        satir("uzun kesir", "2024-03-05T14:07:09.1234567891", true);
        satir("tek rakam kesir", "2024-03-05T14:07:09.1", true);
        satir("utc", "2024-03-05T14:07:09.123Z", true);
        satir("utc kesirsiz", "2024-03-05T14:07:09Z", true);
        satir("bosluklu", "2024-03-05 14:07:09", true);
        satir("yalniz gun", "2024-03-05", true);
        satir("gun sonu", "2024-12-31T23:59:59.999", true);
        satir("artik gun", "2024-02-29T00:00:00", true);
        // The lowest year accepted; year 0 is refused further down.
        satir("yil 1", "0001-01-01T00:00:00", true);
        // refused in the same form
        satir("artik olmayan yil", "2023-02-29T00:00:00", false);
        // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 divides by 400 and
        // has one.
        satir("yuz yil", "1900-02-29", false);
        satir("dort yuz yil", "2000-02-29", true);
        satir("ay 13", "2024-13-01T00:00:00", false);
        satir("ay 0", "2024-00-10T00:00:00", false);
        satir("gun 0", "2024-01-00T00:00:00", false);
        satir("gun 32", "2024-01-32T00:00:00", false);
        satir("nisan 31", "2024-04-31", false);
        satir("yil 0", "0000-01-01T00:00:00", false);
        satir("saat 24", "2024-03-05T24:00:00", false);
        satir("dakika 60", "2024-03-05T14:60:00", false);
        satir("saniye 60", "2024-03-05T14:07:60", false);
        satir("bos kesir", "2024-03-05T14:07:09.", false);
        satir("harfli kesir", "2024-03-05T14:07:09.12a", false);
        satir("cift Z", "2024-03-05T14:07:09ZZ", false);
        satir("kucuk z", "2024-03-05T14:07:09z", false);
        satir("kucuk t", "2024-03-05t14:07:09", false);
        satir("harf", "2024-0a-05T14:07:09", false);
        // U+0665 is the Arabic-Indic digit five. Unicode counts it as a digit, so a check built on
        // QChar::isDigit would let it through; only 0 to 9 may pass. The full-width nine below
        // tests the same rule.
        satir("arapca rakam", QString::fromUtf8("2024-03-0\u0665T14:07:09"), false);
        satir("tam genislik rakam", QString::fromUtf8("2024-03-05T14:07:0\uff19"), false);
        satir("bos", "", false);
        satir("metin", "dün", false);
        // Seconds may be left out, even before a Z.
        satir("eksik saniye ile Z", "2024-03-05T14:07Z", true);
        // the clock skips 02:00-03:00 on this day in this zone, not in UTC
        satir("atlanan saat", "2023-03-26T02:30:00", false);
        satir("atlanan saat utc", "2023-03-26T02:30:00Z", true);
        satir("atlanan saatten once", "2023-03-26T01:59:59", true);
        satir("atlanan saatten sonra", "2023-03-26T03:00:00", true);
        // This hour comes twice when the clock is set back. It is ambiguous but did exist, so it
        // is readable.
        satir("geri alinan saat", "2023-10-29T02:30:00", true);
        // the other forms the records' reader takes
        satir("tiresiz", "20240305T140709", true);
        satir("iki nokta yok", "2024-03-05T1407", true);
        satir("yalniz saat", "2024-03-05T14", true);
        satir("virgullu kesir", "2024-03-05T14:07:09,5", true);
        satir("artili bolge", "2024-03-05T14:07:09+03:00", true);
        // An offset may stand without its colon, and in the next row without its minutes, but a
        // single digit is refused.
        satir("eksili bolge", "2024-03-05T14:07:09.5-0130", true);
        satir("saatli bolge", "2024-03-05T14:07:09+03", true);
        // White space around the text is ignored, including a line end.
        satir("basta bosluk", " 2024-03-05T14:07:09", true);
        satir("sonda bosluk", "2024-03-05T14:07:09 ", true);
        satir("sonda satir", "2024-03-05T14:07:09\n", true);
        satir("bozuk bolge", "2024-03-05T14:07:09+3", false);
        satir("fazla rakam", "2024-03-05T14:07:091", false);
        satir("kisa yil", "24-03-05", false);
        satir("uzun yil", "12024-03-05", false);
        satir("ters", "05-03-2024", false);
        satir("bos saat", "2024-03-05T", false);
        satir("gun sonrasi harf", "2024-03-05X", false);
    }

    // The reader is tested against the table first, so a wrong expectation shows up apart from a
    // wrong check. The last step goes one way only: many readable texts are not in the written
    // form, but a text that claims to be must come back identical.
    void eskiOkuyucuIleAyni()
    {
        QFETCH(QString, metin);
        QFETCH(bool, okunur);
        QCOMPARE(KavTarih::oku(metin).has_value(), okunur);
        QCOMPARE(TarihDenetimi::okunur(metin), okunur);
        if (TarihDenetimi::yazildigiGibi(metin))
            QCOMPARE(KavTarih::oku(metin)->yaz(), metin);
    }

    // A stored date read into a record is kept as it stands only when the reader and the
    // writer would give it back unchanged.
    void yazildigiGibi_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("ayni");
        const auto satir = [](const char *ad, const QString &m, bool a) { QTest::newRow(ad) << m << a; };
        satir("milisaniyeli", "2024-03-05T14:07:09.123", true);
        satir("mikrosaniyeli", "2024-03-05T14:07:09.123456", true);
        satir("utc", "2024-03-05T14:07:09.123Z", true);
        satir("utc mikrosaniyeli", "2024-03-05T14:07:09.123456Z", true);
        // Readable, but yaz does not give six digits back when the microseconds are zero, so the
        // text would change.
        satir("mikrosaniyesi sifir", "2024-03-05T14:07:09.123000", false);
        satir("kesirsiz", "2024-03-05T14:07:09", false);
        satir("bosluklu", "2024-03-05 14:07:09.123", false);
        satir("yalniz gun", "2024-03-05", false);
        satir("basta bosluk", " 2024-03-05T14:07:09.123", false);
        satir("nisan 31", "2024-04-31T00:00:00.000", false);
        // The form is right and the hour is not: 02:30 was skipped that day in this zone. The same
        // text with Z is kept, since UTC skips nothing.
        satir("atlanan saat", "2023-03-26T02:30:00.000", false);
        satir("atlanan saat utc", "2023-03-26T02:30:00.000Z", true);
        satir("yil 0", "0000-01-01T00:00:00.000", false);
        satir("harfli", "2024-03-05T14:07:09.12a", false);
        satir("artili bolge", "2024-03-05T14:07:09.123+03:00", false);
    }

    void yazildigiGibi()
    {
        QFETCH(QString, metin);
        QFETCH(bool, ayni);
        QCOMPARE(TarihDenetimi::yazildigiGibi(metin), ayni);
        const auto t = KavTarih::oku(metin);
        // Both answers are tested. A true that is wrong would keep a text the writer would change;
        // a false that is wrong would hide a text that does come back unchanged, so false needs an
        // unreadable text or a different output.
        if (ayni)
            QCOMPARE(t->yaz(), metin);
        else
            QVERIFY(!t || t->yaz() != metin);
    }

    // Every day of a leap year and of the years around it, at a time the clock skips on some
    // days and at one it never skips.
    void herGun()
    {
        // Runs from 1 January 2015 to 31 December 2016, the end being exclusive: 365 + 366 = 731
        // days with three texts each. In this zone 02:30 is missing on 29 March 2015 and 27 March
        // 2016.
        for (QDate d(2015, 1, 1); d < QDate(2017, 1, 1); d = d.addDays(1)) {
            // The empty entry leaves the date alone. No result is written down here; the two
            // readers only have to agree, and a failure prints the text.
            for (const char *saat : { "T02:30:00", "T12:00:00.5", "" }) {
                const QString m = d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1String(saat);
                QVERIFY2(TarihDenetimi::okunur(m) == KavTarih::oku(m).has_value(), qPrintable(m));
            }
        }
    }
};

KAV_TEST(TarihDenetimiTest)
#include "tst_TarihDenetimiTest.moc"
