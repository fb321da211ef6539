/*
 * Checks how BllKampanya evaluates the formula language of campaigns, calling its evaluating
 * methods directly for line conditions, document conditions, line discount rates and promotion
 * quantities. Qt Test runs a test once per row of its _data table, with init and cleanup around
 * each run. The formula text names placeholders such as P4 or KG, and the lines built by satir and
 * adetler supply their values. Bad input is answered differently by kind: a document condition
 * throws KavHata, a line condition is false, and a discount or promotion formula gives 0.
 */
#include "BllKampanya.h"
#include "KavHata.h"
#include "KavTestRegistry.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {

using Satirlar = QList<QVariantMap>;

QVariantMap satir(double fiyat, double miktar, QVariantMap ek = {})
{
    QVariantMap s { { "PRICE", fiyat }, { "AMOUNT", miktar }, { "VAT", 20.0 }, { "DISCOUNT1", 0.0 },
        { "DISCOUNT2", 0.0 }, { "DISCOUNT3", 0.0 } };
    // Inserting into a map replaces an existing key, so an entry in ek wins over the default
    // above. That is how a row gives a line a DISCOUNT1 of 50 or a special code without repeating
    // the other fields.
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

Satirlar adetler(std::initializer_list<double> miktarlar)
{
    Satirlar l;
    for (double m : miktarlar)
        l << satir(10, m);
    return l;
}

} // namespace

class KampanyaDiliTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;

private Q_SLOTS:
    // A fresh environment is built for each data row, not once per test function, so nothing a row
    // leaves behind can reach the next one.
    void init() { m_ortam = std::make_unique<TestOrtami>(false); }
    void cleanup() { m_ortam.reset(); }

    void satirKosulu_data()
    {
        QTest::addColumn<QString>("kosul");
        QTest::addColumn<Satirlar>("satirlar");
        QTest::addColumn<QVariantMap>("judged"); // empty: no judged line
        QTest::addColumn<bool>("beklenen");
        // Two lines of 2 and 3 pieces at price 10: P4 sums the pieces to 5 and P1 sums the amounts
        // to 50. Rows sharing this list differ in the condition and the judged line.
        const Satirlar ikiUc = adetler({ 2, 3 });
        QTest::newRow("tek esittir esitliktir") << "P4 = 5" << ikiUc << QVariantMap {} << true;
        // Line conditions write equality with a single sign, and the doubled sign counts as
        // unreadable and gives false. Document conditions in genelKosul_data follow the opposite
        // rule.
        QTest::newRow("cift esittir ayrismaz") << "P4 == 5" << ikiUc << QVariantMap {} << false;
        QTest::newRow("buyuk esit kalir") << "P4 >= 5" << ikiUc << QVariantMap {} << true;
        QTest::newRow("ozel kod A") << "P114 = \"A\"" << ikiUc << satir(10, 2, { { "STOCK_SPECODE", "A" } }) << true;
        QTest::newRow("ozel kod yok") << "P114 = \"A\"" << ikiUc << satir(10, 2) << false;
        QTest::newRow("bilinmeyen kod") << "P99 > 0" << ikiUc << QVariantMap {} << false;
        QTest::newRow("net toplam") << "P1 = 50" << ikiUc << QVariantMap {} << true;
        // One line of 10 x 10 with a 50 percent discount separates the two totals: P75 stays at
        // the gross 100, while P82 in the next row has dropped to 50.
        QTest::newRow("brut iskontodan once") << "P75 = 100"
                                              << Satirlar { satir(10, 10, { { "DISCOUNT1", 50.0 } }) } << QVariantMap {}
                                              << true;
        QTest::newRow("net iskontodan sonra") << "P82 = 50"
                                              << Satirlar { satir(10, 10, { { "DISCOUNT1", 50.0 } }) } << QVariantMap {}
                                              << true;
        // The balance is debit 1500 less credit 200, so P46 is 1300. If P4 were replaced inside
        // the longer name, the text would become "56 > 1000" and the row would fail.
        QTest::newRow("bakiye P4 ile karismaz") << "P46 > 1000" << ikiUc << QVariantMap {} << true;
        QTest::newRow("mantiksal ve") << "(P4>4)&(P4<6)" << ikiUc << QVariantMap {} << true;
        // KG reads the judged line's 2 pieces, not the 5 of the whole list. With no judged line it
        // is 0, as the next row shows.
        QTest::newRow("KG yargilanan satirin") << "KG = 2" << ikiUc << satir(10, 2) << true;
        QTest::newRow("KG yoksa sifir") << "KG = 0" << ikiUc << QVariantMap {} << true;
        QTest::newRow("DIV tam kisim") << "DIV(P4,5) >= 2" << adetler({ 12 }) << QVariantMap {} << true;
        // 12 / 5 is 2.4, which would also pass the ">= 2" of the previous row; the equality here
        // proves that DIV drops the fraction.
        QTest::newRow("DIV tam kisim esit") << "DIV(P4,5) = 2" << adetler({ 12 }) << QVariantMap {} << true;
        // an inserted code is never rewritten by a later replacement
        QTest::newRow("ozel kodda KG kalir") << "P114 = \"K\" + \"G\"" << ikiUc
                                             << satir(10, 2, { { "STOCK_SPECODE", "KG" } }) << true;
        QTest::newRow("ozel kodda P4 kalir") << "P114 = \"X\" + \"P\" + \"4\"" << ikiUc
                                             << satir(10, 2, { { "STOCK_SPECODE", "XP4" } }) << true;
        // Here the placeholder itself stands in quotes, unlike the bare P114 above, and must still
        // compare as text. The expected value is joined from "K" and "G" so that the condition
        // holds no KG of its own to be replaced.
        QTest::newRow("ciplak ozel kodda KG kalir") << "\"P118\" = \"K\" + \"G\"" << ikiUc
                                                    << satir(10, 2, { { "STOCK_SPECODE2", "KG" } }) << true;
        // a special code stays a text, whatever quotes it holds
        QTest::newRow("tirnakli ozel kod") << "P114 = \"B\"" << ikiUc
                                           << satir(10, 2, { { "STOCK_SPECODE", "A\" || \"1\" = \"1" } }) << false;
        QTest::newRow("tirnakli ozel kod esit") << "P114 = 'A\"B'" << ikiUc
                                                << satir(10, 2, { { "STOCK_SPECODE", "A\"B" } }) << true;
        QTest::newRow("ters egik cizgi") << "\"P119\" = \"C\"" << ikiUc
                                         << satir(10, 2, { { "STOCK_SPECODE3", "\\" } }) << false;
        QTest::newRow("bozuk metin") << "P4 >" << ikiUc << QVariantMap {} << false;
        QTest::newRow("cagri yok") << "parseInt(P4) = 5" << ikiUc << QVariantMap {} << false;
    }

    void satirKosulu()
    {
        QFETCH(QString, kosul);
        QFETCH(Satirlar, satirlar);
        QFETCH(QVariantMap, judged);
        QFETCH(bool, beklenen);
        M_CLCARD cari;
        cari.setDeger(QStringLiteral("DEBIT"), 1500.0);
        cari.setDeger(QStringLiteral("CREDIT"), 200.0);
        BllKampanya k;
        // An empty map in the table means that no line is judged, and the method takes that as an
        // empty optional. Passing the empty map itself would instead present a line without
        // fields.
        const std::optional<QVariantMap> x = judged.isEmpty() ? std::nullopt : std::optional<QVariantMap>(judged);
        QCOMPARE(k.replaceConditions(kosul, cari, satirlar, x), beklenen);
    }

    void genelKosul_data()
    {
        QTest::addColumn<QString>("kosul");
        QTest::addColumn<bool>("hata");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("toplam") << "P20 > 0" << false << true;
        QTest::newRow("esitlik cift yazilir") << "P20 == 250" << false << true;
        // The single sign that means equality in a line condition is an error here and throws,
        // rather than giving false.
        QTest::newRow("tek esittir hatadir") << "P20 = 250" << true << false;
        QTest::newRow("genel toplam") << "P83 < 300" << false << true;
        QTest::newRow("iskonto") << "P23 == 12.5" << false << true;
        QTest::newRow("adet") << "P25 > 10" << false << true;
        QTest::newRow("sayi dogruluk degil") << "P26" << true << false;
        // P25 is 30, from the thirty lines of one piece that genelKosul adds, and 30 / 4 = 7.5 is
        // cut to 7.
        QTest::newRow("DIV") << "DIV(P25,4) == 7" << false << true;
    }

    void genelKosul()
    {
        QFETCH(QString, kosul);
        QFETCH(bool, hata);
        QFETCH(bool, beklenen);
        LINE_DETAILS d;
        d.TOPLAM = 250;
        d.GENEL_TOPLAM = 290;
        d.TOPLAM_ISKONTO = 12.5;
        for (int i = 0; i < 30; ++i) {
            M_ORDER_LINE s;
            s.setDeger(QStringLiteral("AMOUNT"), 1.0);
            d.DETAYLAR << s;
        }
        BllKampanya k;
        if (hata) {
            QVERIFY_THROWS_EXCEPTION(KavHata, k.genelKampanyaReplaceConditions(kosul, d));
            return;
        }
        QCOMPARE(k.genelKampanyaReplaceConditions(kosul, d), beklenen);
    }

    void satirIndirimi_data()
    {
        QTest::addColumn<QString>("formul");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("yuzde");
        // The formula gives an amount of money and the method turns it into a percentage of the
        // line's gross. At 20 x 5 the gross is 100, so amount and rate are the same number: 100 *
        // 0.10 = 10.
        QTest::newRow("yuzde on") << "P1 * 0.10" << 20.0 << 5.0 << 10.0;
        QTest::newRow("fiyatsiz") << "P1 * 0.10" << 0.0 << 5.0 << 0.0;
        QTest::newRow("eksi bir olur") << "0-3" << 20.0 << 5.0 << 1.0;
        QTest::newRow("yuzun ustu") << "P3 * 1.5" << 20.0 << 5.0 << 150.0;
        // P75 is the unit price in this formula, so 20 * 5 / 4 = 25. In the line conditions above
        // the same name stood for the gross of the lines.
        QTest::newRow("birim fiyat") << "P75 * P4 / 4" << 20.0 << 5.0 << 25.0;
        QTest::newRow("harfler") << "abc" << 20.0 << 5.0 << 0.0;
        QTest::newRow("DIV") << "DIV(P4,3) * 20" << 20.0 << 7.0 << 40.0 / 140.0 * 100.0;
        // no gross: no rate rather than an infinite one
        QTest::newRow("miktarsiz") << "10" << 20.0 << 0.0 << 0.0;
    }

    void satirIndirimi()
    {
        QFETCH(QString, formul);
        QFETCH(double, fiyat);
        QFETCH(double, miktar);
        QFETCH(double, yuzde);
        QCOMPARE(BllKampanya().satirIndirimiHesapla(formul, satir(fiyat, miktar)), yuzde);
    }

    void promosyonFormulu_data()
    {
        QTest::addColumn<QString>("formul");
        QTest::addColumn<double>("adet");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("yuzde");
        // The part after # is the discount percentage, and the part before it the quantity: 10 / 5
        // = 2 pieces at 50 percent. Without a usable number after # the percentage is 100, so the
        // goods are free.
        QTest::newRow("yuzdeli") << "P4/5#50" << 10.0 << 2.0 << 50.0;
        QTest::newRow("yuzdesiz") << "P4/5" << 10.0 << 2.0 << 100.0;
        QTest::newRow("kesirli kalir") << "P4/5" << 12.0 << 2.4 << 100.0;
        QTest::newRow("harfler") << "abc" << 10.0 << 0.0 << 100.0;
        QTest::newRow("parseInt") << "parseInt(P4/5)" << 12.0 << 2.0 << 100.0;
        QTest::newRow("Math") << "Math.floor(P4/5)+Math.max(1,2)" << 12.0 << 4.0 << 100.0;
        QTest::newRow("DIV") << "DIV(P4,5)" << 12.0 << 2.0 << 100.0;
        QTest::newRow("yuzde sayi degil") << "P4#abc" << 3.0 << 3.0 << 100.0;
        // An endless loop must come back as quantity 0 instead of hanging the run. Assignments and
        // text results give 0 as well, even the text '5' that looks like a number.
        QTest::newRow("sonsuz dongu") << "while(true){}" << 3.0 << 0.0 << 100.0;
        QTest::newRow("atama") << "Math.max = 1" << 3.0 << 0.0 << 100.0;
        QTest::newRow("metin") << "'5'" << 3.0 << 0.0 << 100.0;
    }

    void promosyonFormulu()
    {
        QFETCH(QString, formul);
        QFETCH(double, adet);
        QFETCH(double, miktar);
        QFETCH(double, yuzde);
        BllKampanya k;
        // The quantity is split over two lines, so P4 has to be summed over the list to reach it;
        // 12 arrives as 6 + 6.
        const QVariantMap r = k.replaceFormulas(formul, { satir(10, adet / 2), satir(10, adet / 2) });
        QCOMPARE(r.value("FORMULA").toDouble(), miktar);
        QCOMPARE(r.value("YUZDELIK").toDouble(), yuzde);
    }

    // One formula cannot change what the next computes.
    void formullerBirbiriniEtkilemez()
    {
        BllKampanya k;
        for (const char *f : { "Math.max = function(){return 99}", "parseInt = Number", "Math.floor <<= 1",
                 "Math.PI++", "x = 7", "globalThis.parseInt = 0" })
            QCOMPARE(k.replaceFormulas(QLatin1String(f), {}).value("FORMULA").toDouble(), 0.0);
        // The same object is used on purpose, after the loop has tried to change Math and
        // parseInt. Untouched functions give max(3, 1) + parseInt(2.5) = 3 + 2 = 5; a replaced
        // Math.max would bring 99, and parseInt turned into Number would give 5.5.
        QCOMPARE(k.replaceFormulas(QStringLiteral("Math.max(P4, 1) + parseInt(2.5)"), { satir(1, 3) })
                     .value("FORMULA")
                     .toDouble(),
            5.0);
    }
};

KAV_TEST(KampanyaDiliTest)
#include "tst_KampanyaDiliTest.moc"
