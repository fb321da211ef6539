/*
 * Pins down the expression language: operators, precedence, text, bare words and the inputs that
 * must be refused. The bulk is a table in which each row pairs an expression with its expected
 * value, and one test body evaluates it and compares both type and value. The last test covers
 * kosul() and sayi(), which return an empty optional when the text does not give a truth value or
 * a number.
 */
#include "IfadeDegerlendirici.h"
#include "KavTestRegistry.h"

#include <QTest>

class IfadeDegerlendiriciTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // "hata" as the expected value: the text must not evaluate.
    void degerler_data()
    {
        QTest::addColumn<QString>("ifade");
        QTest::addColumn<QVariant>("beklenen");
        // The marker is an ordinary text value, so a row cannot expect the text hata as a real
        // result.
        const QVariant hata(QStringLiteral("hata"));
        QTest::newRow("exact division") << "5/2" << QVariant(2.5);
        QTest::newRow("truncating division") << "7 ~/ 2" << QVariant(3.0);
        // -3.5 loses its fraction towards zero and gives -3; rounding down would give -4.
        QTest::newRow("negative truncation") << "-7 ~/ 2" << QVariant(-3.0);
        // 2*3 is 6 and 4%3 is 1, so the sum is 1+6-1 = 6.
        QTest::newRow("precedence") << "1+2*3-4%3" << QVariant(6.0);
        QTest::newRow("brackets") << "(1+2)*3" << QVariant(9.0);
        QTest::newRow("unary chain") << "-+-3" << QVariant(3.0);
        // Worked from the tightest operator: 1<<4 is 16, 3&6 is 2, 2^1 is 3, and 16|3 is 19. The
        // result is still a double, as with the other numbers.
        QTest::newRow("shift and bits") << "1<<4 | 3 & 6 ^ 1" << QVariant(19.0);
        QTest::newRow("bit not") << "~5" << QVariant(-6.0);
        QTest::newRow("comparison") << "10.0>=10&&10.0<50" << QVariant(true);
        QTest::newRow("and on truth values") << "(12>10)&(12<20)" << QVariant(true);
        QTest::newRow("or on truth values") << "(1>2)|(2>3)" << QVariant(false);
        // Both comparisons come first, leaving true==true; read strictly from left to right it
        // would compare a truth value with 2.
        QTest::newRow("equality binds looser than order") << "1<2==2<3" << QVariant(true);
        QTest::newRow("not") << "!(1==1)" << QVariant(false);
        QTest::newRow("conditional") << "3>2?10:20" << QVariant(10.0);
        // The second conditional belongs to the else branch of the first: 1>2 fails, then 2>1
        // picks 2.
        QTest::newRow("nested conditional") << "1>2?1:2>1?2:3" << QVariant(2.0);
        QTest::newRow("text equality") << "\"A\"==\"A\"" << QVariant(true);
        QTest::newRow("single quotes") << "'a b'=='a b'" << QVariant(true);
        QTest::newRow("escaped quote") << "\"a\\\"b\"=='a\"b'" << QVariant(true);
        QTest::newRow("text concatenation") << "'ab'+'c'" << QVariant(QStringLiteral("abc"));
        QTest::newRow("exponent") << "1.5e-3*1000" << QVariant(1.5);
        QTest::newRow("word equals nothing") << "P99==0" << QVariant(false);
        QTest::newRow("word differs") << "P99!=0" << QVariant(true);
        QTest::newRow("if-null over a word") << "P99??4" << QVariant(4.0);
        QTest::newRow("if-null keeps a value") << "3??4" << QVariant(3.0);
        // P99>0 is an error on its own, as a later row shows, so this passes only if the right
        // side is not evaluated.
        QTest::newRow("short circuit skips the error") << "1>2&&P99>0" << QVariant(false);
        QTest::newRow("short circuit of or") << "1<2||P99>0" << QVariant(true);
        QTest::newRow("conditional skips the other branch") << "1<2?1:P99*2" << QVariant(1.0);
        QTest::newRow("word in arithmetic") << "P99*2" << hata;
        QTest::newRow("word in ordering") << "P99>0" << hata;
        // The left side is written as a decimal, and that is enough to refuse the shift even
        // though its value is whole.
        QTest::newRow("shift of a decimal") << "10.0>>3" << hata;
        QTest::newRow("single equals") << "5.0=5" << hata;
        QTest::newRow("doubled equals") << "5.0====5" << hata;
        QTest::newRow("call") << "parseInt(5)" << hata;
        QTest::newRow("member access") << "a.b" << hata;
        QTest::newRow("indexing") << "a[0]" << hata;
        QTest::newRow("unclosed bracket") << "(1+2" << hata;
        QTest::newRow("unclosed text") << "'abc" << hata;
        QTest::newRow("empty") << "" << hata;
        QTest::newRow("truth value in arithmetic") << "(1<2)+1" << hata;
        QTest::newRow("number where truth is needed") << "1&&1" << hata;
        QTest::newRow("division by zero truncating") << "1~/0" << hata;
        QTest::newRow("trailing text") << "1 2" << hata;
        // Nesting is limited: 500 brackets must be refused with a reason and 50 must still work.
        // The row of 5000 signs asks the same of unary operators.
        QTest::newRow("too deep") << QStringLiteral("(").repeated(500) + "1" + QStringLiteral(")").repeated(500) << hata;
        QTest::newRow("too many signs") << QStringLiteral("-").repeated(5000) + "1" << hata;
        QTest::newRow("deep enough") << QStringLiteral("(").repeated(50) + "1" + QStringLiteral(")").repeated(50)
                                     << QVariant(1.0);
    }
    void degerler()
    {
        QFETCH(QString, ifade);
        QFETCH(QVariant, beklenen);
        QString neden;
        const auto d = IfadeDegerlendirici::degerlendir(ifade, &neden);
        if (beklenen == QVariant(QStringLiteral("hata"))) {
            QVERIFY2(!d, qPrintable(ifade));
            QVERIFY(!neden.isEmpty());
            return;
        }
        // Must stay ahead of the dereferences below; on failure it prints the reason the evaluator
        // gave.
        QVERIFY2(d, qPrintable(neden));
        // Comparing types first keeps a number from passing as a truth value or a text.
        QCOMPARE(d->typeId(), beklenen.typeId());
        if (beklenen.typeId() == QMetaType::Double)
            QVERIFY(qFuzzyCompare(d->toDouble(), beklenen.toDouble()));
        else
            QCOMPARE(*d, beklenen);
    }

    void kosulVeSayi()
    {
        QCOMPARE(IfadeDegerlendirici::kosul(QStringLiteral("2>1")), std::optional<bool>(true));
        // a number is not a truth value, a word gives no number
        QCOMPARE(IfadeDegerlendirici::kosul(QStringLiteral("2")), std::nullopt);
        QCOMPARE(IfadeDegerlendirici::sayi(QStringLiteral("ABC")), std::nullopt);
        // Division by zero gives no number here, rather than infinity.
        QCOMPARE(IfadeDegerlendirici::sayi(QStringLiteral("1/0")), std::nullopt);
        QCOMPARE(IfadeDegerlendirici::sayi(QStringLiteral("10/4")), std::optional<double>(2.5));
    }
};

KAV_TEST(IfadeDegerlendiriciTest)
#include "tst_IfadeDegerlendiriciTest.moc"
