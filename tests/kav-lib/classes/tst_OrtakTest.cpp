/*
 * Checks the static helpers of Ortak that screens and documents share: showing and reading
 * numbers, the small calculator, weekday masks, phone and document numbers, dates, JSON, distances
 * and pictures. Most tests are tables, with a _data function giving the rows and a function of the
 * same name running once per row. Number tests depend on the decimal settings in
 * Static::ayarlarJsonSistem, so they create an AyarKoruyucu first and change the settings
 * afterwards. Several rows belong together across tests, because what formatMoney shows must read
 * back through sayiGirdisi and inputFormatMoney as the same number.
 */
#include "CihazAdi.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KurulumAyarlari.h"
#include "Ortak.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include "TestYollari.h"

namespace {
// Sets company settings for one test and puts the old values back.
struct AyarKoruyucu {
    // Copied when the guard is created, so the guard must stand before the first insert of a test.
    QVariantMap eski = Static::ayarlarJsonSistem();
    // Puts back the whole map, which also drops keys the test added. As a destructor it runs even
    // when a failing QCOMPARE returns early.
    ~AyarKoruyucu() { Static::ayarlarJsonSistem() = eski; }
};
} // namespace

class OrtakTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(KurulumAyarlari::dosyadanYukle(TestYollari::kaynak(QStringLiteral("/assets/kurulum.sample.json")))); }

    void formatMoney_data()
    {
        // The type column picks the setting: 1 uses ONDALIK_HANE_SAYISI and 2 uses
        // RAPOR_ONDALIK_HANE_SAYISI. A filled prmOndalik wins over the setting.
        QTest::addColumn<QVariant>("tutar");
        QTest::addColumn<QVariant>("ondalik");
        QTest::addColumn<QVariant>("raporOndalik");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("prmOndalik");
        QTest::addColumn<QString>("beklenen");

        const QVariant iki = qlonglong(2);
        QTest::newRow("two decimals") << QVariant(1234.5) << iki << iki << 1 << QString() << "1.234,50";
        QTest::newRow("report three") << QVariant(1234.5) << iki << QVariant(qlonglong(3)) << 2 << QString() << "1.234,500";
        // The setting says 2 digits, but the single "0" in prmOndalik asks for one, so 1234.5
        // shows as 1.234,5.
        QTest::newRow("prmOndalik one zero") << QVariant(1234.5) << iki << iki << 1 << "0" << "1.234,5";
        QTest::newRow("null") << QVariant() << iki << iki << 1 << QString() << "0,00";
        // With no decimals the comma still stays at the end. inputFormatMoney has to accept this
        // form, see its row "shown without decimals".
        QTest::newRow("zero decimals keep separator") << QVariant(qlonglong(1234)) << QVariant(qlonglong(0)) << iki << 1 << QString() << "1.234,";
        QTest::newRow("negative") << QVariant(-1234567.891) << iki << iki << 1 << QString() << "-1.234.567,89";
        // Rounding halves to the even digit would give 2 here and -0,12 in the next row.
        QTest::newRow("half away from zero") << QVariant(2.5) << QVariant(qlonglong(0)) << iki << 1 << QString() << "3,";
        QTest::newRow("negative half away") << QVariant(-0.125) << iki << iki << 1 << QString() << "-0,13";
        // halves a double cannot hold exactly: 1.005 is 1.00499999…, a VAT sum lands on ….30499…
        QTest::newRow("inexact half") << QVariant(1.005) << iki << iki << 1 << QString() << "1,01";
        QTest::newRow("inexact negative half") << QVariant(-1.015) << iki << iki << 1 << QString() << "-1,02";
        // 2 x 210,00 and 3 x (9,50 USD at 34,30) with 10 % VAT, summed line by line as a document does
        const double dovizFiyat = 9.5 * 34.3, net = 3 * dovizFiyat;
        // 420 plus 10 % is 462. 3 × 9.5 × 34.3 is 977.55, with 10 % more 1075.305. The sum
        // 1537.305 is a half in the third decimal and must show as 1.537,31, even if the double
        // lies slightly below it.
        QTest::newRow("document total half") << QVariant((420 + 420 * 10 / 100.0) + (net + net * 10 / 100))
                                              << iki << iki << 1 << QString() << "1.537,31";
        // The counterpart to the inexact halves: whatever lifts 1.005 to 1,01 must not lift
        // 1.00499 as well.
        QTest::newRow("just below half") << QVariant(1.00499) << iki << iki << 1 << QString() << "1,00";
        QTest::newRow("numeric text") << QVariant(QStringLiteral("1234.5")) << iki << iki << 1 << QString() << "1.234,50";
        // a service that writes its amounts as this program shows them: never a silent 0
        QTest::newRow("text with decimal comma") << QVariant(QStringLiteral("312,25")) << iki << iki << 1 << QString() << "312,25";
        QTest::newRow("text as shown") << QVariant(QStringLiteral("1.234,50")) << iki << iki << 1 << QString() << "1.234,50";
        // Text from a service may carry an exponent here, while sayiGirdisi refuses "1e3" as typed
        // input.
        QTest::newRow("text with exponent") << QVariant(QStringLiteral("1.5e3")) << iki << iki << 1 << QString() << "1.500,00";
        QTest::newRow("text no number") << QVariant(QStringLiteral("abc")) << iki << iki << 1 << QString() << "0,00";
        // A setting counts only when it is stored as an integer. The text "3" and, in the next
        // row, the real 3.0 are passed over and two decimals are used.
        QTest::newRow("setting not integer") << QVariant(1.0) << QVariant(QStringLiteral("3")) << iki << 1 << QString() << "1,00";
        QTest::newRow("setting real") << QVariant(1.0) << QVariant(3.0) << iki << 1 << QString() << "1,00";
        QTest::newRow("NaN as zero") << QVariant(std::nan("")) << iki << iki << 1 << QString() << "0,00";
        // Grouping must look at the rounded value: 999.999 becomes 1000.00 and only then needs its
        // point.
        QTest::newRow("small below grouping") << QVariant(999.999) << iki << iki << 1 << QString() << "1.000,00";
        // The sign must also be decided after rounding, or this would show "-0,00".
        QTest::newRow("rounded to zero has no sign") << QVariant(-0.001) << iki << iki << 1 << QString() << "0,00";
    }

    void formatMoney()
    {
        QFETCH(QVariant, tutar);
        QFETCH(QVariant, ondalik);
        QFETCH(QVariant, raporOndalik);
        QFETCH(int, type);
        QFETCH(QString, prmOndalik);
        QFETCH(QString, beklenen);
        AyarKoruyucu k;
        Static::ayarlarJsonSistem().insert("ONDALIK_HANE_SAYISI", ondalik);
        Static::ayarlarJsonSistem().insert("RAPOR_ONDALIK_HANE_SAYISI", raporOndalik);
        QCOMPARE(Ortak::formatMoney(tutar, QString(), QString(), prmOndalik, type), beklenen);
    }

    void formatMiktar_data()
    {
        QTest::addColumn<QVariant>("miktar");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("whole") << QVariant(3.0) << "3";
        QTest::newRow("half") << QVariant(2.5) << "2,5";
        QTest::newRow("grams kept") << QVariant(0.125) << "0,125";
        // Unlike formatMoney, a quantity has no grouping points, and zeros at the end are dropped.
        QTest::newRow("not grouped") << QVariant(1234.75) << "1234,75";
        QTest::newRow("negative") << QVariant(-1.5) << "-1,5";
        // The double sum is 0.30000000000000004.
        QTest::newRow("float noise dropped") << QVariant(0.1 + 0.2) << "0,3";
        // Shown or typed text is read as a number first, so its grouping point and the last zero
        // disappear.
        QTest::newRow("typed text") << QVariant(QStringLiteral("1.500,50")) << "1500,5";
        QTest::newRow("null") << QVariant() << "0";
    }
    void formatMiktar()
    {
        QFETCH(QVariant, miktar);
        // The check after this one rounds the input to six decimals before comparing, as the shown
        // text does not carry the noise of 0.1 + 0.2. A null has no number and counts as 0 on both
        // sides.
        QTEST(Ortak::formatMiktar(miktar), "beklenen");
        // what the field shows reads back as the same number
        QCOMPARE(Ortak::sayiGirdisi(Ortak::formatMiktar(miktar)).value_or(0),
            std::round(Ortak::sayiGirdisi(miktar).value_or(0) * 1e6) / 1e6);
    }

    void formatMoneyDesen()
    {
        // The pattern is written with a point for decimals and a comma for grouping, but the
        // result uses Turkish marks. "0.0#" means at least one decimal and at most two: 1234.5
        // keeps one, 1234.567 is rounded to two.
        QCOMPARE(Ortak::formatMoney(1234.5, QString(), QStringLiteral("##0.0#")), QStringLiteral("1234,5"));
        QCOMPARE(Ortak::formatMoney(1234.567, QString(), QStringLiteral("#,##0.0#")), QStringLiteral("1.234,57"));
    }

    void inputFormatMoney_data()
    {
        QTest::addColumn<QVariant>("girdi");
        QTest::addColumn<QVariant>("ondalik");
        QTest::addColumn<double>("beklenen");
        const QVariant iki = qlonglong(2);
        // The result is rounded to the setting as well as read: 12,346 with two decimals gives
        // 12.35.
        QTest::newRow("comma typed") << QVariant(QStringLiteral("12,346")) << iki << 12.35;
        QTest::newRow("point typed") << QVariant(QStringLiteral("7.5")) << iki << 7.5;
        // A value that is already a number is rounded too, not passed through.
        QTest::newRow("number") << QVariant(3.14159) << QVariant(qlonglong(3)) << 3.142;
        QTest::newRow("zero decimals") << QVariant(QStringLiteral("12,6")) << QVariant(qlonglong(0)) << 13.0;
        QTest::newRow("no number") << QVariant(QStringLiteral("abc")) << iki << 0.0;
        QTest::newRow("empty") << QVariant(QString()) << iki << 0.0;
        // a typed half rounds away from zero like the shown one
        QTest::newRow("negative") << QVariant(QStringLiteral("-1,005")) << iki << -1.01;
        // what formatMoney shows reads back as itself
        QTest::newRow("shown money") << QVariant(Ortak::formatMoney(1500)) << iki << 1500.0;
        // The state while a user deletes the last digit: the comma is still there, so the point
        // goes on meaning thousands and the amount does not jump to 1.5.
        QTest::newRow("shown money, one digit gone") << QVariant(QStringLiteral("1.500,0")) << iki << 1500.0;
        QTest::newRow("shown million") << QVariant(QStringLiteral("1.234.567,89")) << iki << 1234567.89;
        QTest::newRow("shown without decimals") << QVariant(QStringLiteral("1.500,")) << iki << 1500.0;
    }

    // One reader of typed and shown numbers; what is no number is nothing, never 0.
    void sayiGirdisi_data()
    {
        QTest::addColumn<QVariant>("girdi");
        QTest::addColumn<QVariant>("beklenen"); // invalid: no number
        QTest::newRow("comma decimal") << QVariant(QStringLiteral("1500,5")) << QVariant(1500.5);
        QTest::newRow("grouped") << QVariant(QStringLiteral("1.500,50")) << QVariant(1500.5);
        QTest::newRow("point decimal") << QVariant(QStringLiteral("1500.5")) << QVariant(1500.5);
        // When both marks occur, the one standing last is the decimal mark. That is why this and
        // "1.500,50" both give 1500.5.
        QTest::newRow("other programs' grouping") << QVariant(QStringLiteral("1,500.50")) << QVariant(1500.5);
        // one mark alone is the decimal mark, a point as much as a comma: what the numeric
        // keypad gives, what an English user types, and how a typed amount has always read
        QTest::newRow("a point alone") << QVariant(QStringLiteral("1.500")) << QVariant(1.5);
        QTest::newRow("a comma alone") << QVariant(QStringLiteral("1,500")) << QVariant(1.5);
        // A mark that occurs twice cannot be decimal, so the points group thousands, provided
        // three digits follow each.
        QTest::newRow("points grouping alone") << QVariant(QStringLiteral("1.500.000")) << QVariant(1500000.0);
        QTest::newRow("blanks") << QVariant(QStringLiteral(" 12 ")) << QVariant(12.0);
        QTest::newRow("negative grouped") << QVariant(QStringLiteral("-2.000,25")) << QVariant(-2000.25);
        QTest::newRow("a number") << QVariant(7.25) << QVariant(7.25);
        QTest::newRow("zero") << QVariant(QStringLiteral("0")) << QVariant(0.0);
        QTest::newRow("letters") << QVariant(QStringLiteral("abc")) << QVariant();
        QTest::newRow("expression") << QVariant(QStringLiteral("2*3")) << QVariant();
        QTest::newRow("empty") << QVariant(QString()) << QVariant();
        // The repeated comma could only be grouping, but 5 and 0 are not groups of three digits.
        QTest::newRow("two decimal marks") << QVariant(QStringLiteral("1,5,0")) << QVariant();
        // The group "50" has two digits, so the text is refused rather than read as 1500.
        QTest::newRow("broken grouping") << QVariant(QStringLiteral("1.50.0")) << QVariant();
        QTest::newRow("mark before grouping") << QVariant(QStringLiteral("1,50.000,0")) << QVariant();
        QTest::newRow("exponent") << QVariant(QStringLiteral("1e3")) << QVariant();
    }
    void sayiGirdisi()
    {
        QFETCH(QVariant, girdi);
        QFETCH(QVariant, beklenen);
        const std::optional<double> d = Ortak::sayiGirdisi(girdi);
        // An invalid QVariant in the table stands for "no number". Comparing presence first keeps
        // refused text apart from a real 0, which the row "zero" expects as a value.
        QCOMPARE(d.has_value(), beklenen.isValid());
        if (d)
            QCOMPARE(*d, beklenen.toDouble());
    }

    void inputFormatMoney()
    {
        QFETCH(QVariant, girdi);
        QFETCH(QVariant, ondalik);
        QFETCH(double, beklenen);
        AyarKoruyucu k;
        Static::ayarlarJsonSistem().insert("ONDALIK_HANE_SAYISI", ondalik);
        // Unlike sayiGirdisi, this gives 0 for text that is no number. QCOMPARE allows a tiny
        // relative difference between doubles, so 12.35 need not match to the last bit.
        QCOMPARE(Ortak::inputFormatMoney(girdi), beklenen);
    }

    void calculateFormatMoney_data()
    {
        QTest::addColumn<QString>("ifade");
        QTest::addColumn<double>("beklenen");
        QTest::newRow("comma decimal") << "12,5*2" << 25.0;
        // The result is rounded to ONDALIK_HANE_SAYISI, which the test sets to 2.
        QTest::newRow("division rounded") << "10/3" << 3.33;
        QTest::newRow("precedence") << "2+3*4" << 14.0;
        QTest::newRow("parentheses") << "(2+3)*4" << 20.0;
        QTest::newRow("blank padded") << "  7  " << 7.0;
        QTest::newRow("typed price") << "100*1,18" << 118.0;
        // The remainder binds tighter than the sum: 7 % 4 is 3, plus 1 is 4.
        QTest::newRow("remainder") << "7%4+1" << 4.0;
        QTest::newRow("comparison and conditional") << "3>2 ? 10 : 20" << 10.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("name without value") << "abc" << 0.0;
        // An infinite result must not reach a price field, so it counts as 0 like a syntax error.
        QTest::newRow("division by zero") << "1/0" << 0.0;
        QTest::newRow("syntax error") << "2+*3" << 0.0;
        QTest::newRow("shown money") << "1.500,00" << 1500.0;
        // The grouped number must be understood inside an expression too: 1500.5 × 2 = 3001.
        QTest::newRow("shown money times two") << "1.500,50*2" << 3001.0;
        // arithmetic only: functions and constants are no part of it
        QTest::newRow("function") << "sqrt(16)" << 0.0;
        // If the sine were worked out, this would be 1. The 0 shows that the whole expression is
        // refused, not just the call.
        QTest::newRow("sine") << "sin(0)+1" << 0.0;
        QTest::newRow("constant") << "_pi" << 0.0;
        QTest::newRow("power") << "2^3" << 0.0;
        QTest::newRow("logical and") << "2>1 && 3>1" << 0.0;
        // Accepting the operator would give a value other than 0, as it would in the row above.
        QTest::newRow("logical or") << "0 || 5" << 0.0;
    }

    void calculateFormatMoney()
    {
        QFETCH(QString, ifade);
        QFETCH(double, beklenen);
        AyarKoruyucu k;
        Static::ayarlarJsonSistem().insert("ONDALIK_HANE_SAYISI", qlonglong(2));
        QCOMPARE(Ortak::calculateFormatMoney(ifade), beklenen);
    }

    void orderDays_data()
    {
        QTest::addColumn<QVariant>("maske");
        QTest::addColumn<QList<int>>("secili");
        // Each day is one bit, from Monday 1 to Sunday 64. 5 is 1 + 4, so the days with ID 1 and 3
        // are selected.
        QTest::newRow("5 Monday Wednesday") << QVariant(qlonglong(5)) << QList<int>{1, 3};
        QTest::newRow("127 all") << QVariant(qlonglong(127)) << QList<int>{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("64 Sunday") << QVariant(qlonglong(64)) << QList<int>{7};
        QTest::newRow("0 none") << QVariant(qlonglong(0)) << QList<int>{};
        // 200 is 128 + 64 + 8. Its bits 8 and 64 would match Thursday and Sunday, but a mask above
        // 127 selects nothing at all.
        QTest::newRow("200 none") << QVariant(qlonglong(200)) << QList<int>{};
        // A negative number has many bits set in two's complement, so testing bits alone would
        // select days here.
        QTest::newRow("negative none") << QVariant(qlonglong(-3)) << QList<int>{};
        QTest::newRow("null none") << QVariant() << QList<int>{};
    }

    void orderDays()
    {
        QFETCH(QVariant, maske);
        QFETCH(QList<int>, secili);
        const QVariantList gunler = Ortak::orderDays(maske);
        // All seven days are returned whatever the mask is; only SELECTED differs.
        QCOMPARE(gunler.size(), 7);
        QList<int> bulunan;
        for (const QVariant &g : gunler)
            if (g.toMap().value("SELECTED").toBool())
                bulunan << g.toMap().value("ID").toInt();
        QCOMPARE(bulunan, secili);
        QCOMPARE(gunler.at(6).toMap().value("VALUE").toLongLong(), 64);
    }

    void orderDaysOfNumberTersi()
    {
        // 42 is 2 + 8 + 32, so Tuesday, Thursday and Saturday must add up to the same mask again.
        QCOMPARE(Ortak::orderDaysOfNumber(Ortak::orderDays(qlonglong(42))), 42);
        // The way back does not restore an invalid mask: no day was selected, so the sum is 0.
        QCOMPARE(Ortak::orderDaysOfNumber(Ortak::orderDays(qlonglong(200))), 0);
    }

    void phoneFormat_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        // This row and the next two are the same number without prefix, with 0 and with 90. The
        // prefix must go before +90 is added, so all three come out alike.
        QTest::newRow("ten digits") << "5321234567" << "+905321234567";
        QTest::newRow("leading zero") << "05321234567" << "+905321234567";
        QTest::newRow("leading 90") << "905321234567" << "+905321234567";
        QTest::newRow("grouped with blanks") << " 0532 123 45 67 " << "+905321234567";
        // Text pasted from a page or document often holds U+00A0, which is not the ordinary space.
        QTest::newRow("no-break spaces") << QString::fromUtf8("0532\u00a0123\u00a04567") << "+905321234567";
        // Too short for a subscriber number, so it stays as it is and gets no country code.
        QTest::newRow("three digits") << "112" << "112";
        QTest::newRow("empty") << "" << "";
    }

    void phoneFormat()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(Ortak::phoneFormat(girdi), beklenen);
    }

    void setStringNumber_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("plain") << "AB12C" << "AB13C";
        // Counts up from the rightmost digit: 9 turns to 0 and carries into the next one, and the
        // leading zeros keep the width.
        QTest::newRow("carry over dash") << "FT-0009" << "FT-0010";
        // The carry passes over the dash: 9 becomes 0, the 2 on the other side becomes 3, and the
        // dash keeps its place.
        QTest::newRow("carry over separator") << "12-9" << "13-0";
        QTest::newRow("trailing letters") << "A19B" << "A20B";
        // All nines grow instead of wrapping to zeros, which would repeat issued numbers.
        QTest::newRow("nines grow") << "999" << "1000";
        // The extra 1 goes in front of the first digit, after the letter, so the prefix stays
        // whole.
        QTest::newRow("prefixed nines grow") << "A999" << "A1000";
        QTest::newRow("no digits") << "ABC" << "ABC";
        QTest::newRow("empty") << "" << "";
    }

    void setStringNumber()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(Ortak::setStringNumber(girdi), beklenen);
    }

    void turkceMetinler()
    {
        // Only the seven Turkish capitals change; the search's LIKE folds the ASCII ones.
        QCOMPARE(Ortak::trLowerCase(QStringLiteral("İSTANBUL ÖÇIĞÜŞ abc")), QStringLiteral("iSTANBUL öçığüş abc"));
        // Replaces Turkish letters with their plain Latin ones and keeps the case, ü becoming u
        // and Ü becoming U.
        QCOMPARE(Ortak::getTTECharacters(QStringLiteral("Şırnak İğdır Çözüm Ğ ü Ü ö")), QStringLiteral("Sirnak Igdir Cozum G u U o"));
    }

    void syncDurumGetir_data()
    {
        QTest::addColumn<QVariant>("durum");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QColor>("renk");
        QTest::newRow("1") << QVariant(qlonglong(1)) << "Gönderildi" << QColor(0x38, 0x8E, 0x3C);
        QTest::newRow("2") << QVariant(qlonglong(2)) << "Aynı numaralı fiş var" << QColor(0x7B, 0x1F, 0xA2);
        QTest::newRow("3") << QVariant(qlonglong(3)) << "Erp sisteminizi kontrol ediniz." << QColor(0xD3, 0x2F, 0x2F);
        // 0, the unknown code 7 and null all fall back to the waiting state, so a new code would
        // show as "Beklemede" until it gets its own case.
        QTest::newRow("0") << QVariant(qlonglong(0)) << "Beklemede" << QColor(Qt::black);
        QTest::newRow("7") << QVariant(qlonglong(7)) << "Beklemede" << QColor(Qt::black);
        QTest::newRow("null") << QVariant() << "Beklemede" << QColor(Qt::black);
    }

    void syncDurumGetir()
    {
        QFETCH(QVariant, durum);
        QFETCH(QString, baslik);
        QFETCH(QColor, renk);
        const QVariantMap m = Ortak::syncDurumGetir(durum);
        QCOMPARE(m.value("title").toString(), baslik);
        QCOMPARE(m.value("renk").value<QColor>(), renk);
    }

    void tarihler()
    {
        const QDateTime simdi = QDateTime::currentDateTime();
        // 36 hours are one and a half days, cut towards zero: 1 for the past and -1, not -2, for
        // the future. The half day also keeps the result clear of a day boundary while the
        // function reads the clock itself.
        QCOMPARE(Ortak::tarihFarkiHesapla(simdi.addSecs(-36 * 3600)), 1);
        QCOMPARE(Ortak::tarihFarkiHesapla(simdi.addSecs(36 * 3600)), -1);
        QCOMPARE(Ortak::tarihFarkiHesapla(QDateTime()), 0);
        QCOMPARE(Ortak::formatDatetime(QDateTime(QDate(2024, 3, 5), QTime(14, 7))), QStringLiteral("05.03.2024"));
        QCOMPARE(Ortak::formatDatetime(QDateTime(QDate(2024, 3, 5), QTime(14, 7)), QStringLiteral("dd.MM.yyyy HH:mm")),
                 QStringLiteral("05.03.2024 14:07"));
        // the shown form: nothing for a date not set, never today in its place
        QCOMPARE(Ortak::tarihGoster(QDateTime(QDate(2024, 3, 5), QTime(14, 7))), QStringLiteral("05.03.2024"));
        QCOMPARE(Ortak::tarihGoster(QDateTime(QDate(2024, 3, 5), QTime(14, 7)), true), QStringLiteral("05.03.2024 14:07"));
        QCOMPARE(Ortak::tarihGoster(QDateTime()), QString());
        // Only the date part is kept, so the fraction with six digits does not matter.
        QCOMPARE(Ortak::shortDate(QStringLiteral("2024-03-05T23:59:58.123456")), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        QCOMPARE(Ortak::shortDate(QStringLiteral("2024-03-05")), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        // Hours and minutes are taken over, but the 45 seconds are dropped.
        QCOMPARE(Ortak::tarihiSaatleBirlestir(QDate(2024, 1, 2), QTime(9, 30, 45)), QDateTime(QDate(2024, 1, 2), QTime(9, 30)));
        // Clears the language data before the Turkish day names are compared.
        dilVerisi().reset();
        QCOMPARE(Ortak::dayGetStringName(QDate(2024, 3, 10)), QStringLiteral("pazar"));   // a Sunday
        QCOMPARE(Ortak::dayGetStringName(QDate(2024, 3, 11)), QStringLiteral("pazartesi"));
    }

    void createGuid()
    {
        TestOrtami ortam(false);
        KavLocalStorage().setLocalStorageString("personel", QStringLiteral("{\"ID\":12345}"));
        const QString g = Ortak::createGuid();
        QCOMPARE(g.size(), 15);
        // The current time in milliseconds has 13 digits. Its first 8 change only every 100
        // seconds, so the short gap between the two clock readings is left out of the comparison.
        QVERIFY(g.startsWith(QString::number(QDateTime::currentMSecsSinceEpoch()).left(8)));
        bool sayi = false;
        // Only the success flag matters: all 15 characters must be digits, and such a number fits
        // easily into 64 bits.
        g.toULongLong(&sayi);
        QVERIFY(sayi);
    }

    void kavJsonDecode()
    {
        QCOMPARE(Ortak::kavJsonDecode(QStringLiteral("[1,2]")).toList().size(), 2);
        QCOMPARE(Ortak::kavJsonDecode(QStringLiteral("{\"a\":1}")).toMap().value("a").toLongLong(), 1);
        // Broken text gives a list instead of an invalid value, so a caller can loop over the
        // result without a check.
        QCOMPARE(Ortak::kavJsonDecode(QStringLiteral("{bozuk")).typeId(), QMetaType::QVariantList);
        QVERIFY(Ortak::kavJsonDecode(QVariant()).toList().isEmpty());
    }

    void mesafe()
    {
        // The result is in kilometres. One degree along the equator is 6371 × π / 180 = 111.19.
        QVERIFY(qAbs(Ortak::calculateDistance(0, 0, 0, 1) - 111.19) < 0.01);
        QCOMPARE(Ortak::calculateDistance(41.0, 29.0, 41.0, 29.0), 0.0);
        // Istanbul to Ankara, about 350 km as the crow flies.
        QVERIFY(qAbs(Ortak::calculateDistance(41.0082, 28.9784, 39.9334, 32.8597) - 350.0) < 5.0);
    }

    void resimBase64()
    {
        FakeService servis;
        // The length is given because the data holds a zero byte; without it the array would end
        // after 8 bytes.
        const QByteArray png("\x89PNG\r\n\x1a\n\x00\x01", 10);
        servis.isleyici("/resim.png", [png](const FakeService::Istek &) {
            FakeService::Cevap c;
            c.body = png;
            c.contentType = "image/png";
            return c;
        });
        QCOMPARE(bekle(Ortak::networkImageToBase64(servis.adres() + "/resim.png")), QString::fromLatin1(png.toBase64()));
        // An error page is not the picture.
        servis.arizaEkle(FakeService::Ariza::Hata500);
        // The handler for this path is still registered, so the empty result comes from the added
        // fault alone.
        QCOMPARE(bekle(Ortak::networkImageToBase64(servis.adres() + "/resim.png")), QString());
    }

    void cihazKimligi()
    {
        // The name is used whole, with its domain part.
        CihazAdi::ayarla(std::make_unique<SabitCihazAdi>(QStringLiteral("KASA-01.magaza.local")));
        QCOMPARE(Ortak::deviceIDGetir(), QStringLiteral("KASA-01.magaza.local"));
        CihazAdi::ayarla(std::make_unique<SabitCihazAdi>(QString()));
        QCOMPARE(Ortak::deviceIDGetir(), QString());
        // Drops the fixed name, so the device's own is used again here and in later tests.
        CihazAdi::ayarla(nullptr);
        QVERIFY(!Ortak::deviceIDGetir().isEmpty());
    }

    void grupBasligi()
    {
        AyarKoruyucu k;
        Static::ayarlarJsonSistem().insert("ONDALIK_HANE_SAYISI", qlonglong(2));
        // The row without BAKIYE counts as 0, and real and integer amounts mix: 1000.5 + 0 + 2 =
        // 1002.5.
        const auto b = Ortak::customGroupWidgetToplamBilgisi(
            "SPECODE", {{{"SPECODE", "A"}, {"BAKIYE", 1000.5}}, {{"SPECODE", "A"}}, {{"SPECODE", "A"}, {"BAKIYE", qlonglong(2)}}});
        QCOMPARE(b.sol, QStringLiteral("A"));
        QCOMPARE(b.sag, QStringLiteral("1.002,50"));
    }
};

KAV_TEST(OrtakTest)
#include "tst_OrtakTest.moc"
