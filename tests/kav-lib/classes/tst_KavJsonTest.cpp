/*
 * Checks how KavJson reads and writes JSON, using Qt Test's data tables: a _data slot fills rows
 * of input and expectation, and the slot of the same name runs once per row and fetches the
 * columns by name. The error text passed as second argument tells success from failure: empty
 * after a good parse, filled after a refused one. The last test writes a map and reads it back, so
 * writer and reader are held to the same types.
 */
#include "KavJson.h"
#include "KavTestRegistry.h"

#include <QTest>

class KavJsonTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The spelling decides the type, not the value: 3 is read as LongLong, but 3.0 and 1e2 as
    // Double. The 24-digit integer cannot fit in 64 bits and falls to Double instead of failing.
    void sayiTuru_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<int>("tur");
        QTest::newRow("integer") << QByteArray("3") << int(QMetaType::LongLong);
        QTest::newRow("integer written as real") << QByteArray("3.0") << int(QMetaType::Double);
        QTest::newRow("exponent") << QByteArray("1e2") << int(QMetaType::Double);
        QTest::newRow("negative") << QByteArray("-15") << int(QMetaType::LongLong);
        QTest::newRow("beyond 64 bits") << QByteArray("123456789012345678901234") << int(QMetaType::Double);
    }

    void sayiTuru()
    {
        QFETCH(QByteArray, metin);
        QFETCH(int, tur);
        QString hata;
        const QVariant v = KavJson::parse(metin, &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        // The type ids are compared because as values 3 and 3.0 would count as equal.
        QCOMPARE(v.typeId(), tur);
    }

    void agac()
    {
        const QVariant v = KavJson::parse("{\"A\":[1,2.5,\"\\u0130stanbul \\\"x\\\"\",true,null],\"B\":{}}");
        const QVariantList a = v.toMap().value("A").toList();
        QCOMPARE(a.size(), 5);
        QCOMPARE(a.at(2).toString(), QStringLiteral("İstanbul \"x\""));
        QCOMPARE(a.at(3).typeId(), QMetaType::Bool);
        QVERIFY(a.at(4).isNull());
        // Asking for the key itself matters: value("B") would give an empty map for a missing key
        // too.
        QVERIFY(v.toMap().contains("B"));
    }

    // Escapes as the service may send them, a broken surrogate pair included: nothing after
    // a lone half is lost.
    void kacisDizileri_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<QString>("beklenen");
        // The two halves join as 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, whose UTF-8 form is the
        // four bytes expected.
        QTest::newRow("pair") << QByteArray(R"("\uD83D\uDE00")") << QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("lone high before an escape") << QByteArray(R"("\uD800\u0041")") << QStringLiteral("\uFFFDA");
        // The second high half cannot complete the first, yet it must still be tried as the start
        // of a pair of its own.
        QTest::newRow("lone high before a pair") << QByteArray(R"("\uD800\uD83D\uDE00")")
                                                 << QStringLiteral("\uFFFD") + QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("lone high at the end") << QByteArray(R"("a\uD800")") << QStringLiteral("a\uFFFD");
        QTest::newRow("lone low") << QByteArray(R"("\uDC00b")") << QStringLiteral("\uFFFDb");
        QTest::newRow("lone high before a newline") << QByteArray(R"("\uD800\n")") << QStringLiteral("\uFFFD\n");
    }

    void kacisDizileri()
    {
        QFETCH(QByteArray, metin);
        QFETCH(QString, beklenen);
        QString hata;
        const QVariant v = KavJson::parse(metin, &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(v.toString(), beklenen);
    }

    // A number too small for a double reads as zero; one too large is refused.
    void sinirSayilar_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<bool>("okunur");
        QTest::addColumn<double>("deger");
        QTest::newRow("underflow") << QByteArray("1.0e-400") << true << 0.0;
        QTest::newRow("negative underflow") << QByteArray("-2e-999") << true << 0.0;
        // The written exponent is not the whole story: 0.0001e-330 is 1e-334, below the smallest
        // double of about 4.9e-324.
        QTest::newRow("small fraction underflow") << QByteArray("0.0001e-330") << true << 0.0;
        // Tiny but representable, so it must not be rounded away to zero with the rows above.
        QTest::newRow("smallest normal") << QByteArray("2.2250738585072014e-308") << true << 2.2250738585072014e-308;
        QTest::newRow("overflow") << QByteArray("1e400") << false << 0.0;
        // An exponent of 305 alone would fit, but 12345e305 is 1.2345e309 and the largest double
        // is about 1.8e308.
        QTest::newRow("large mantissa overflow") << QByteArray("12345e305") << false << 0.0;
    }

    void sinirSayilar()
    {
        QFETCH(QByteArray, metin);
        QFETCH(bool, okunur);
        QFETCH(double, deger);
        QString hata;
        const QVariant v = KavJson::parse("{\"a\":1,\"b\":" + metin + "}", &hata);
        QCOMPARE(hata.isEmpty(), okunur);
        // A refused number leaves nothing to compare; the 0.0 in those rows only fills the column.
        if (!okunur)
            return;
        QCOMPARE(v.toMap().value("a").toLongLong(), 1);
        QCOMPARE(v.toMap().value("b").typeId(), QMetaType::Double);
        QCOMPARE(v.toMap().value("b").toDouble(), deger);
    }

    // "cut" and "trailing" begin with readable JSON, so a parser that stopped at the first
    // complete or usable piece would wrongly accept them.
    void bozukMetin_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::newRow("html") << QByteArray("<html>x</html>");
        QTest::newRow("cut") << QByteArray(R"({"A":[1,2)");
        QTest::newRow("trailing") << QByteArray("{} x");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("bare word") << QByteArray("nul");
    }

    void bozukMetin()
    {
        QFETCH(QByteArray, metin);
        QString hata;
        QVERIFY(!KavJson::parse(metin, &hata).isValid());
        QVERIFY(!hata.isEmpty());
    }

    void yazilanAyniTurdeOkunur()
    {
        // The real 3.0 has to be written with a mark of being real; as plain 3 it would come back
        // as LongLong.
        const QVariantMap m{{"I", qlonglong(3)}, {"R", 3.0}, {"S", QStringLiteral("a\"b\n")}, {"N", QVariant()},
                            {"L", QVariantList{1, QVariantMap{{"x", false}}}}};
        const QVariantMap g = KavJson::parse(KavJson::yaz(m)).toMap();
        QCOMPARE(g.value("I").typeId(), QMetaType::LongLong);
        QCOMPARE(g.value("R").typeId(), QMetaType::Double);
        QCOMPARE(g.value("S").toString(), m.value("S").toString());
        QVERIFY(g.contains("N") && g.value("N").isNull());
        QCOMPARE(g.value("L").toList().at(1).toMap().value("x").toBool(), false);
    }
};

KAV_TEST(KavJsonTest)
#include "tst_KavJsonTest.moc"
