/*
 * Checks the price calculation of Ortak::fiyatHesapla with a table of inputs and expected totals.
 * Each data row pairs a Girdi with a Beklenen, and the test passes the fields on and compares the
 * returned Price field by field. A last case makes sure that results are not rounded to two
 * decimals.
 */
#include "KavTestRegistry.h"
#include "Ortak.h"

#include <QTest>
#include <cmath>

using Ek = std::optional<double>;
Q_DECLARE_METATYPE(Ek)

namespace {
// kdv and the six isk values are percentages, but ekVergiOrani is a fraction: 0.25 means 25%. The
// rows fill the fields by position, so a change of order here would silently shift the numbers.
struct Girdi {
    double fiyat, miktar, kdv;
    double isk[6];
    int kdvDahil, trCode;
    Ek birimEkVergi, ekVergiOrani, effectKdv;
};
// toplam is the amount before discounts and without VAT, araToplam the same after discounts.
// genelToplam adds VAT and the extra tax to araToplam.
struct Beklenen {
    double toplam, araToplam, genelToplam, kdvToplam, iskontoToplam, kdvOrani, ekVergiToplam;
};
} // namespace
// Lets QTest columns carry these structs. The macro has to stand outside the namespace.
Q_DECLARE_METATYPE(Girdi)
Q_DECLARE_METATYPE(Beklenen)

class FiyatHesaplaTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fiyatHesapla_data()
    {
        QTest::addColumn<Girdi>("g");
        QTest::addColumn<Beklenen>("b");
        const Ek yok;
        // 118 / 1.18 gives a net price of 100, so two units make 200 plus 36 VAT.
        QTest::newRow("VAT included") << Girdi{118, 2, 18, {0, 0, 0, 0, 0, 0}, 1, 8, yok, yok, yok}
                                      << Beklenen{200, 200, 236, 36, 0, 18, 0};
        QTest::newRow("VAT excluded") << Girdi{100, 3, 20, {0, 0, 0, 0, 0, 0}, 0, 8, yok, yok, yok}
                                      << Beklenen{300, 300, 360, 60, 0, 20, 0};
        // The second 10% applies to what the first left: 100, 90, 81. The discount is therefore
        // 19, not 20.
        QTest::newRow("two cascading discounts") << Girdi{100, 1, 20, {10, 10, 0, 0, 0, 0}, 0, 8, yok, yok, yok}
                                                 << Beklenen{100, 81, 97.2, 16.2, 19, 20, 0};
        // TRCODE 7 changes the reported discount alone: 19 x 1.20 = 22.8.
        QTest::newRow("retail shows discount with VAT") << Girdi{100, 1, 20, {10, 10, 0, 0, 0, 0}, 0, 7, yok, yok, yok}
                                                        << Beklenen{100, 81, 97.2, 16.2, 22.8, 20, 0};
        QTest::newRow("six discounts of 50") << Girdi{64, 1, 0, {50, 50, 50, 50, 50, 50}, 0, 8, yok, yok, yok}
                                             << Beklenen{64, 1, 1, 0, 63, 0, 0};
        QTest::newRow("discount 4 on what 1-3 left") << Girdi{100, 1, 0, {0, 0, 0, 10, 0, 0}, 0, 8, yok, yok, yok}
                                                     << Beklenen{100, 90, 90, 0, 10, 0, 0};
        // Going 100, 50, 25, 12.5 shows that 4, 5 and 6 also build on each other.
        QTest::newRow("discount 6 after 4 and 5") << Girdi{100, 1, 0, {0, 0, 0, 50, 50, 50}, 0, 8, yok, yok, yok}
                                                  << Beklenen{100, 12.5, 12.5, 0, 87.5, 0, 0};
        // Taking -100% out of the price would divide by 1 - 1 = 0. The price is then used as it
        // is: 2 x 50 = 100.
        QTest::newRow("VAT -100 no division by zero") << Girdi{50, 2, -100, {0, 0, 0, 0, 0, 0}, 1, 8, yok, yok, yok}
                                                      << Beklenen{100, 100, 0, -100, 0, -100, 0};
        // The tax is 3 x 2 = 6. With flag 0 it joins the VAT base: 36 x 20% = 7.2. With 1 or no
        // flag VAT is 30 x 20% = 6.
        QTest::newRow("per unit tax in VAT base") << Girdi{10, 3, 20, {0, 0, 0, 0, 0, 0}, 0, 8, Ek(2), yok, Ek(0)}
                                                  << Beklenen{30, 30, 43.2, 7.2, 0, 20, 6};
        QTest::newRow("per unit tax outside VAT base") << Girdi{10, 3, 20, {0, 0, 0, 0, 0, 0}, 0, 8, Ek(2), yok, Ek(1)}
                                                       << Beklenen{30, 30, 42, 6, 0, 20, 6};
        QTest::newRow("null flag keeps tax out") << Girdi{10, 3, 20, {0, 0, 0, 0, 0, 0}, 0, 8, Ek(2), yok, yok}
                                                 << Beklenen{30, 30, 42, 6, 0, 20, 6};
        QTest::newRow("tax rate on net, not percent") << Girdi{100, 1, 0, {0, 0, 0, 0, 0, 0}, 0, 8, yok, Ek(0.25), yok}
                                                      << Beklenen{100, 100, 125, 0, 0, 0, 25};
        // Both taxes add up on the discounted 100: 1 per unit plus 10% gives 11, and VAT is 10% of
        // 111.
        QTest::newRow("tax rate after discount") << Girdi{200, 1, 10, {50, 0, 0, 0, 0, 0}, 0, 8, Ek(1), Ek(0.1), Ek(0)}
                                                 << Beklenen{200, 100, 122.1, 11.1, 100, 10, 11};
        // The net price 100 falls to 75. Under TRCODE 7 the discount of 25 is shown with VAT as
        // 30.
        QTest::newRow("VAT included with discount") << Girdi{120, 1, 20, {25, 0, 0, 0, 0, 0}, 1, 7, yok, yok, yok}
                                                    << Beklenen{100, 75, 90, 15, 30, 20, 0};
        // Quantity 0 makes all amounts 0, including both taxes, but the VAT rate is still
        // returned.
        QTest::newRow("zero quantity") << Girdi{99.9, 0, 18, {5, 0, 0, 0, 0, 0}, 0, 8, Ek(3), Ek(0.5), Ek(0)}
                                       << Beklenen{0, 0, 0, 0, 0, 18, 0};
    }

    void fiyatHesapla()
    {
        QFETCH(Girdi, g);
        QFETCH(Beklenen, b);
        const Price p = Ortak::fiyatHesapla(g.fiyat, g.miktar, g.kdv, g.isk[0], g.isk[1], g.isk[2], g.isk[3], g.isk[4],
                                            g.isk[5], g.kdvDahil, g.trCode, g.birimEkVergi, g.ekVergiOrani, g.effectKdv);
        // Values such as 97.2 have no exact binary form, so the amounts are compared with a small
        // tolerance.
        const double tol = 1e-9;
        QVERIFY2(std::fabs(p.toplam - b.toplam) < tol, qPrintable(QString::number(p.toplam)));
        QVERIFY2(std::fabs(p.araToplam - b.araToplam) < tol, qPrintable(QString::number(p.araToplam)));
        QVERIFY2(std::fabs(p.genelToplam - b.genelToplam) < tol, qPrintable(QString::number(p.genelToplam)));
        QVERIFY2(std::fabs(p.kdvToplam - b.kdvToplam) < tol, qPrintable(QString::number(p.kdvToplam)));
        QVERIFY2(std::fabs(p.iskontoToplam - b.iskontoToplam) < tol, qPrintable(QString::number(p.iskontoToplam)));
        // The rate is expected back just as it was passed in, so it needs no tolerance of its own.
        QCOMPARE(p.kdvOrani, b.kdvOrani);
        QVERIFY2(std::fabs(p.ekVergiToplam - b.ekVergiToplam) < tol, qPrintable(QString::number(p.ekVergiToplam)));
    }

    void yuvarlamaYapilmaz()
    {
        // A third off 10 leaves 6.666..., which rounding to two decimals would turn into 6.67. The
        // empty braces pass no extra tax and no flag.
        const Price p = Ortak::fiyatHesapla(10, 1, 0, 100.0 / 3, 0, 0, 0, 0, 0, 0, 8, {}, {}, {});
        QVERIFY(std::fabs(p.araToplam - 20.0 / 3) < 1e-12);
        QVERIFY(p.araToplam != 6.67);
    }
};

KAV_TEST(FiyatHesaplaTest)
#include "tst_FiyatHesaplaTest.moc"
