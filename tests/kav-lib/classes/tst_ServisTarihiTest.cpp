#include "KavTarih.h"
#include "KavTestRegistry.h"

#include <QTest>
#include <QTimeZone>

// The date-time text of the web service's date fields, from what the pages hand it.
class ServisTarihiTest : public QObject
{
    Q_OBJECT

private slots:
    void metin_data()
    {
        QTest::addColumn<QDateTime>("zaman");
        QTest::addColumn<int>("mikro");
        QTest::addColumn<QString>("beklenen");
        const QDate gun(2024, 3, 15);
        QTest::newRow("milliseconds") << QDateTime(gun, QTime(14, 5, 9, 250)) << 0 << "2024-03-15 14:05:09.250";
        QTest::newRow("microseconds") << QDateTime(gun, QTime(14, 5, 9, 250)) << 41 << "2024-03-15 14:05:09.250041";
        QTest::newRow("picked day") << QDateTime(gun, QTime(0, 0)) << 0 << "2024-03-15 00:00:00.000";
        QTest::newRow("utc") << QDateTime(gun, QTime(23, 59, 59, 999), Qt::UTC) << 0 << "2024-03-15 23:59:59.999Z";
        QTest::newRow("utc microseconds") << QDateTime(gun, QTime(1, 2, 3, 4), Qt::UTC) << 5
                                          << "2024-03-15 01:02:03.004005Z";
        QTest::newRow("none") << QDateTime() << 0 << QString();
    }
    void metin()
    {
        QFETCH(QDateTime, zaman);
        QFETCH(int, mikro);
        KavTarih t = KavTarih::from(zaman);
        t.mikro = mikro;
        QTEST(t.servisMetni(), "beklenen");
        if (mikro == 0)
            QTEST(KavTarih::servisMetni(zaman), "beklenen");
    }

    // A value read with an offset is an instant: it goes out in UTC, not shifted to local digits.
    void okunanOfset()
    {
        QCOMPARE(KavTarih::oku(QStringLiteral("2024-03-15T16:05:09.250+02:00"))->servisMetni(),
            QStringLiteral("2024-03-15 14:05:09.250Z"));
        QCOMPARE(KavTarih::oku(QStringLiteral("2024-03-15 14:05:09.250"))->servisMetni(),
            QStringLiteral("2024-03-15 14:05:09.250"));
    }
};

KAV_TEST(ServisTarihiTest)
#include "tst_ServisTarihiTest.moc"
