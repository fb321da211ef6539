// Salesman targets and order movements: the target analysis of a target with four lines and
// twelve sub-targets per line over a year of day-end rows (the rows read once, then every
// percentage and chart point, timed apart), and the order stock movements grouped per item.
// Floors in the same run: one pass over the day-end rows reading DATE_ and AMOUNT; one bare
// hash pass summing the three quantities by item code.
// Arguments: day-end rows (50000), order rows (100000), item codes (5000), runs (20).

#include "BenchOrtak.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "Ortak.h"
#include "RaporPlasiyerHedefAnalizPageState.h"
#include "RaporSiparisStokHareketleriPageState.h"

#include <QCoreApplication>
#include <QHash>
#include <array>

namespace {

using State = RaporPlasiyerHedefAnalizPageState;

QString tarih(const QDate &d)
{
    // Midnight in local time, written without an offset, as in 2024-03-01T00:00:00.
    return d.startOfDay().toString(Qt::ISODate);
}

// Target 1 over 2024 with one line per module; twelve monthly sub-targets with the same.
QList<QVariantMap> agac()
{
    const auto satir = [](qint64 hedef, int modul, const QDate &a, const QDate &b, double tutar) {
        return QVariantMap { { L("HEDEF_ID"), hedef }, { L("MODUL"), modul }, { L("MODUL_ADI"), L("M") },
            { L("ADI"), QStringLiteral("%1-%2").arg(hedef).arg(modul) }, { L("HEDEFLENEN_TUTAR"), tutar },
            { L("BASLANGIC_TARIHI"), tarih(a) }, { L("BITIS_TARIHI"), tarih(b) }, { L("MalzemeListesi"), QVariant() } };
    };
    // Every header carries the whole year, even that of a monthly sub-target. The month's own
    // bounds are only on its detail lines.
    const auto giris = [](qint64 id, const QVariant &ust, const QVariantList &detaylar) {
        return QVariantMap { { L("Hedef"),
                                 QVariantMap { { L("HEDEF_ID"), id }, { L("PARENT_ID"), ust }, { L("ADI"), L("H") },
                                     { L("BASLANGIC_TARIHI"), L("2024-01-01T00:00:00") },
                                     { L("BITIS_TARIHI"), L("2025-01-01T00:00:00") } } },
            { L("Detaylar"), detaylar } };
    };
    QList<QVariantMap> l;
    QVariantList yil;
    for (int m = 1; m <= 4; ++m)
        yil << satir(1, m, QDate(2024, 1, 1), QDate(2025, 1, 1), 1e6);
    // The year's target has a null PARENT_ID and must be first in the list, because main selects
    // hedefler.first().
    l << giris(1, QVariant(), yil);
    // Sub-targets are numbered 101 to 112 and point to parent 1. A month ends on its own last day,
    // found by going one month on and one day back: March gives 2024-03-31, and February of this
    // leap year the 29th.
    for (int ay = 1; ay <= 12; ++ay) {
        QVariantList d;
        const QDate a(2024, ay, 1);
        for (int m = 1; m <= 4; ++m)
            d << satir(100 + ay, m, a, a.addMonths(1).addDays(-1), 1e5);
        l << giris(100 + ay, 1, d);
    }
    return l;
}

QVariantList gunSonuSatirlari(int n)
{
    // Pairs of MODULENR and TRCODE, dealt out in turn. Two of every seven rows, codes 37 and 38 of
    // module 4, are the invoices that main counts for March. The pair 4 and 1 shares their module
    // but must not be counted with them.
    static const int kodlar[][2] = { { 1, -1 }, { 4, 37 }, { 4, 38 }, { 3, 7 }, { 3, 8 }, { 4, 1 }, { 2, 5 } };
    QVariantList l;
    l.reserve(n);
    for (int i = 0; i < n; ++i) {
        const auto &k = kodlar[i % 7];
        // Spreads the rows evenly over 365 days of 86,400 seconds, about 631 seconds apart for
        // 50,000 rows. As 2024 has 366 days, the last row falls on 30 December. The product needs
        // 64 bits: 49,999 * 31,536,000 is far beyond an int.
        const QDateTime t = QDate(2024, 1, 1).startOfDay().addSecs(qint64(i) * 31536000 / n);
        // Every third amount is text with a decimal comma and the others are doubles, so the
        // reader of amounts meets both forms: row 3 holds "3,25" and row 4 holds 4.0.
        l << QVariantMap { { L("MODULENR"), k[0] }, { L("TRCODE"), k[1] }, { L("DATE_"), t.toString(Qt::ISODate) },
            { L("AMOUNT"), i % 3 == 0 ? QVariant(QStringLiteral("%1,25").arg(i % 1000)) : QVariant(double(i % 500)) } };
    }
    return l;
}

QList<QVariantMap> hareketler(int n, int kodSayisi)
{
    QList<QVariantMap> l;
    l.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Codes come round in a fixed cycle, so with the defaults each of 5,000 items gets 20
        // rows, spread across the list and not next to each other. Row 0 is always M00000.
        const int k = i % kodSayisi;
        l << QVariantMap { { L("IS_CODE"), QStringLiteral("M%1").arg(k, 5, 10, QLatin1Char('0')) },
            { L("IS_DEFINITION"), QStringLiteral("Malzeme %1").arg(k) }, { L("BIRIM_ADI"), L("ADET") },
            { L("BEKLEYEN_MIKTAR"), 1.5 }, { L("AMOUNT"), 2.0 }, { L("SHIPPEDAMOUNT"), 0.5 }, { L("TRCODE"), 1 + i % 2 },
            { L("SOURCEINDEX"), k % 4 } };
    }
    return l;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int gunSonuSayisi = Bench::sayiArgumani(argc, argv, 1, 50000);
    const int hareketSayisi = Bench::sayiArgumani(argc, argv, 2, 100000);
    const int kodSayisi = Bench::sayiArgumani(argc, argv, 3, 5000);
    const int tekrar = Bench::sayiArgumani(argc, argv, 4, 20);
    Bench::Sonuc sonuc;

    // The analysis: what the page does after a load.
    State s;
    s.hedefler = agac();
    s.secilenHedef = s.hedefler.first();
    const QVariantList satirlar = gunSonuSatirlari(gunSonuSayisi);
    // March's invoice point, counted straight from the rows by the same rule.
    double mart = 0;
    // The expected figure is added up from the raw rows, not from what satirlariOku makes of them,
    // so a mistake in that reading shows up as a difference. Only the day rule, gunFarki, is
    // shared with the page.
    const QDateTime martBasi = QDate(2024, 3, 1).startOfDay(), martSonu = QDate(2024, 3, 31).startOfDay();
    for (const QVariant &v : satirlar) {
        const QVariantMap m = v.toMap();
        const int tr = m.value(L("TRCODE")).toInt();
        const QDateTime t = KavTarih::oku(m.value(L("DATE_")).toString())->zaman;
        if (m.value(L("MODULENR")).toInt() == 4 && (tr == 37 || tr == 38) && State::gunFarki(t, martBasi) >= 0
            && State::gunFarki(t, martSonu) <= 0)
            mart += Ortak::inputFormatMoney(m.value(L("AMOUNT")));
    }
    QList<double> yuklemeSure, analizSure, analizTaban;
    for (int r = 0; r < tekrar; ++r) {
        QList<double> yuzdeler;
        QList<State::GrafikNoktasi> noktalar;
        // Once per load: every row read.
        yuklemeSure << Bench::sure([&] { s.gunSonuSatirlari = State::satirlariOku(satirlar); });
        // Every redraw: each percentage and chart point again.
        analizSure << Bench::sure([&] {
            // Works on the rows read just above and parses none of the raw ones; that split is
            // what lets the load and the redraw be timed apart.
            for (const QVariantMap &d : s.detaylar()) {
                yuzdeler << s.hedeflenenYuzdeAyarla(d);
                noktalar << s.grafikNoktalari(d);
            }
        });
        sonuc.denetle(noktalar.size() == 48, QStringLiteral("48 chart points, run %1").arg(r));
        // Points come line by line, twelve months each, so 12 + 2 is the second line's March. The
        // tolerance allows for rounding in the sums, and mart > 0 keeps two empty sums from
        // passing as equal.
        sonuc.denetle(noktalar.size() == 48 && qAbs(noktalar.at(12 + 2).gerceklesen - mart) < 1e-6 && mart > 0,
            L("March's invoices"));
        double yil = 0;
        for (const QVariantMap &d : s.detaylar())
            yil += s.gerceklesen(d);
        // With the defaults the upper bound depends on a cap. About 14,286 invoice rows averaging
        // some 333 come to roughly 4.76 million against a yearly target of 1,000,000, which
        // uncapped would be over 400 percent.
        for (double y : std::as_const(yuzdeler))
            sonuc.denetle(y > 0 && y <= 100, L("percentages within 0 to 100"));

        double taban = 0;
        // The floor parses the date and amount of every raw row on each pass, work that the redraw
        // does not repeat, and applies no filter by module or period.
        analizTaban << Bench::sure([&] {
            for (const QVariant &v : satirlar) {
                const QVariantMap m = v.toMap();
                const auto t = KavTarih::oku(m.value(L("DATE_")).toString());
                if (t && t->zaman.isValid())
                    taban += Ortak::inputFormatMoney(m.value(L("AMOUNT")));
            }
        });
        // The unfiltered total must exceed what the four yearly lines reach together, since some
        // rows, such as those with codes 4 and 1, belong to none of them.
        sonuc.denetle(taban > yil, L("floor read every row"));
    }

    // The order movements per item.
    const QList<QVariantMap> siparisler = hareketler(hareketSayisi, kodSayisi);
    QList<double> grupSure, grupTaban;
    for (int r = 0; r < tekrar; ++r) {
        QList<QVariantMap> g;
        grupSure << Bench::sure([&] { g = RaporSiparisStokHareketleriPageState::grupla(siparisler); });
        // Holds only if there are at least as many order rows as item codes; with fewer, some
        // codes never occur and the check fails.
        sonuc.denetle(g.size() == kodSayisi, QStringLiteral("one row per item, run %1").arg(r));
        // Every item gets the whole share of rows, and the first ones get one more when the
        // division leaves a remainder. 100,000 rows over 5,000 items give 20 * 1.5 = 30 for the
        // first item; 100,001 rows give it 21 * 1.5 = 31.5.
        const double beklenen = 1.5 * (hareketSayisi / kodSayisi + (hareketSayisi % kodSayisi > 0 ? 1 : 0));
        sonuc.denetle(g.first().value(L("BEKLEYEN_MIKTAR")).toString().toDouble() == beklenen, L("first item's sum"));

        // Declared inside the loop so that each run starts from an empty table; otherwise later
        // runs would only find keys and never insert. sira keeps the order in which codes first
        // appear, which QHash does not.
        QHash<QString, std::array<double, 3>> taban;
        QStringList sira;
        grupTaban << Bench::sure([&] {
            for (const QVariantMap &m : siparisler) {
                const QString k = m.value(L("IS_CODE")).toString();
                auto it = taban.find(k);
                if (it == taban.end()) {
                    it = taban.insert(k, { 0, 0, 0 });
                    sira << k;
                }
                (*it)[0] += m.value(L("BEKLEYEN_MIKTAR")).toDouble();
                (*it)[1] += m.value(L("AMOUNT")).toDouble();
                (*it)[2] += m.value(L("SHIPPEDAMOUNT")).toDouble();
            }
        });
        sonuc.denetle(taban.size() == kodSayisi && sira.size() == kodSayisi, L("floor groups"));
    }

    std::printf("%d day-end rows, a target of 4 lines with 12 sub-targets each; %d order rows over %d items; %d runs\n",
        gunSonuSayisi, hareketSayisi, kodSayisi, tekrar);
    std::printf("results checked: %s\n", sonuc.dogru ? "yes" : "NO");
    // kat limits the median against the floor's median, while sinir is an absolute limit in
    // milliseconds on the p95. A sinir of 0 means there is no absolute limit.
    const auto yaz = [&](const char *ad, const QList<double> &sure, const QList<double> &taban, double kat, double sinir) {
        const double m = Bench::medyan(sure), mt = Bench::medyan(taban), p = Bench::p95(sure);
        std::printf("%s: median %.2f ms, p95 %.2f ms; floor: median %.2f ms, p95 %.2f ms; ratio %.2f\n", ad, m, p, mt,
            Bench::p95(taban), mt > 0 ? m / mt : 0.0);
        if (sinir > 0)
            sonuc.hedef(p < sinir, QStringLiteral("%1: p95 %2 ms < %3 ms").arg(QLatin1String(ad)).arg(p, 0, 'f', 2).arg(sinir));
        sonuc.hedef(m <= kat * mt,
            QStringLiteral("%1: within %2x the floor (%3)").arg(QLatin1String(ad)).arg(kat).arg(mt > 0 ? m / mt : 0.0, 0, 'f', 2));
    };
    // The load is only reported; no target is set on it.
    std::printf("target analysis, the load reading every row once: median %.2f ms, p95 %.2f ms\n",
        Bench::medyan(yuklemeSure), Bench::p95(yuklemeSure));
    // The redraw must stay within three times the floor and under 100 ms. The grouping below is
    // held to twice its floor, with no absolute limit.
    yaz("target analysis, every percentage and chart point", analizSure, analizTaban, 3, 100);
    yaz("order movements per item", grupSure, grupTaban, 2, 0);
    return sonuc.cikis();
}
