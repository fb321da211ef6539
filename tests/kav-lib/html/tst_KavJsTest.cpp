/*
 * Tests the script evaluator KavJs through the results it returns: typed value, text, optional
 * number and error flag. Most cases evaluate a short script in a fresh KavJs, and others reuse one
 * object to show that globals and the engine itself survive between calls. Failed scripts come
 * back as results to be checked with hataMi().
 */
#include "KavJs.h"
#include "KavTestRegistry.h"
#include "KurulumAyarlari.h"
#include "Ortak.h"

#include <QElapsedTimer>
#include <QTest>
#include "TestYollari.h"

class KavJsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void degerler_data()
    {
        QTest::addColumn<QString>("betik");
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<QString>("metin");
        // Whole results are expected as qlonglong and fractions as double: 2*(3+4) gives integer
        // 14, while 10/4 gives 2.5.
        QTest::newRow("integer") << "2*(3+4)" << QVariant(qlonglong(14)) << "14";
        QTest::newRow("real") << "10/4" << QVariant(2.5) << "2.5";
        QTest::newRow("boolean") << "3 > 2" << QVariant(true) << "true";
        QTest::newRow("string") << "'a' + 1" << QVariant(QStringLiteral("a1")) << "a1";
        QTest::newRow("Math built-in") << "Math.max(3, 9)" << QVariant(qlonglong(9)) << "9";
    }

    void degerler()
    {
        QFETCH(QString, betik);
        QFETCH(QVariant, deger);
        QFETCH(QString, metin);
        KavJs js;
        const KavJsSonuc s = js.evalJS(betik);
        QVERIFY(!s.hataMi());
        QCOMPARE(s.degeri(), deger);
        QCOMPARE(s.metin(), metin);
    }

    void globallerSonrakindeGorunur()
    {
        // Both scripts must run in the same object, since the second reads oran left by the first:
        // 100 * (1 + 18 / 100) = 118.
        KavJs js;
        QVERIFY(!js.evalJS(QStringLiteral("var oran = 18;")).hataMi());
        QCOMPARE(js.evalJS(QStringLiteral("100 * (1 + oran / 100)")).sayi().value(), 118.0);
    }

    // The campaign road: an error text does not parse, so the fallback calculator runs.
    void tanimsizAdHataVerir()
    {
        QVERIFY(KurulumAyarlari::dosyadanYukle(TestYollari::kaynak(QStringLiteral("/assets/kurulum.sample.json"))));
        KavJs js;
        const QString formul = QStringLiteral("fiyat * 2");
        const KavJsSonuc s = js.evalJS(formul);
        QVERIFY(s.hataMi());
        QVERIFY(s.metin().contains(QStringLiteral("fiyat")));
        // sayi() must be empty on error and not 0, so a caller can tell a failed formula from a
        // zero price.
        QVERIFY(!s.sayi().has_value());
        QCOMPARE(Ortak::calculateFormatMoney(formul), 0.0);
        QVERIFY(!js.evalJS(QStringLiteral("throw new Error('x')")).sayi().has_value());
    }

    void sonsuzDonguKesilir()
    {
        KavJs js(std::chrono::milliseconds(200));
        QElapsedTimer t;
        t.start();
        const KavJsSonuc s = js.evalJS(QStringLiteral("while(true){}"));
        QVERIFY(s.hataMi());
        // cut near its 200 ms limit; the bound only leaves room for a busy machine
        QVERIFY2(t.elapsed() < 30000, qPrintable(QString::number(t.elapsed())));
        // The engine is usable again afterwards.
        QCOMPARE(js.evalJS(QStringLiteral("1+1")).sayi().value(), 2.0);
    }

    // typeof on an undeclared name yields "undefined" without throwing, so these rows tell a
    // missing global apart from a script error.
    void disariyaAcilanBirSeyYok_data()
    {
        QTest::addColumn<QString>("betik");
        QTest::newRow("console") << "typeof console";
        QTest::newRow("Qt") << "typeof Qt";
        QTest::newRow("print") << "typeof print";
        QTest::newRow("XMLHttpRequest") << "typeof XMLHttpRequest";
        QTest::newRow("setTimeout") << "typeof setTimeout";
        QTest::newRow("require") << "typeof require";
    }

    void disariyaAcilanBirSeyYok()
    {
        QFETCH(QString, betik);
        KavJs js;
        QCOMPARE(js.evalJS(betik).metin(), QStringLiteral("undefined"));
    }
};

KAV_TEST(KavJsTest)
#include "tst_KavJsTest.moc"
