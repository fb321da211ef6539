// Aggregating reports: the monthly expense report (kind 0) over a year of invoice lines
// (100,000 lines, 2,000 codes) and the customer profitability (definition 2) over 20,000 rows
// of twelve month texts, each through the page's own grouping into a filled grid model.
// Floor in the same run: one bare pass summing the same values into a hash by key (a plain
// parse for the texts).
// Arguments: lines (100000), codes (2000), profitability rows (20000), runs (20).

#include "BenchOrtak.h"
#include "KarlilikAnaliziRaporlariPageState.h"
#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "RaporHizmetGelirGiderV2PageState.h"

#include <QApplication>
#include <QHash>
#include <array>

namespace {

QList<QVariantMap> satirlarYap(int satirSayisi, int kodSayisi)
{
    QList<QVariantMap> l;
    l.reserve(satirSayisi);
    for (int i = 0; i < satirSayisi; ++i) {
        const int k = i % kodSayisi;
        l << QVariantMap { { L("CODE"), QStringLiteral("H%1").arg(k, 5, 10, QLatin1Char('0')) },
            { L("IS_DEFINITION"), QStringLiteral("Hizmet %1").arg(k) }, { L("ITEM_SPECODE"), L("OK") },
            { L("SOURCEINDEX"), k % 5 }, { L("LINENET"), double(i % 1000) + 0.25 }, { L("MONTH_"), i % 12 + 1 } };
    }
    return l;
}

// Titles count down while codes count up: with 2,000 customers, C00000 is "Cari 02000" and C01999
// is "Cari 00001". The input is therefore in the reverse of title order, and the check on the
// first row can tell whether the result was sorted.
QList<QVariantMap> karlilikYap(int satirSayisi, int cariSayisi)
{
    QList<QVariantMap> l;
    l.reserve(satirSayisi);
    const QStringList &aylar = KarlilikAnaliziRaporlariPageState::ayAnahtarlari();
    for (int i = 0; i < satirSayisi; ++i) {
        const int k = i % cariSayisi;
        QVariantMap m { { L("CLNTC_CODE"), QStringLiteral("C%1").arg(k, 5, 10, QLatin1Char('0')) },
            { L("CLNTC_DEFINITION_"), QStringLiteral("Cari %1").arg(cariSayisi - k, 5, 10, QLatin1Char('0')) },
            { L("CLNTC_SPECODE"), L("S") }, { L("DOVIZ_ADI"), L("TL") } };
        // Amounts are texts with a decimal comma, so parsing is part of the work measured: row 5
        // at month index 2 holds "7,50".
        for (int a = 0; a < 12; ++a)
            m.insert(aylar.at(a), QStringLiteral("%1,50").arg((i + a) % 100));
        l << m;
    }
    return l;
}

} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    const int satirSayisi = Bench::sayiArgumani(argc, argv, 1, 100000);
    const int kodSayisi = Bench::sayiArgumani(argc, argv, 2, 2000);
    const int karlilikSayisi = Bench::sayiArgumani(argc, argv, 3, 20000);
    const int tekrar = Bench::sayiArgumani(argc, argv, 4, 20);
    Bench::Sonuc sonuc;

    // Monthly expense report.
    const QList<QVariantMap> satirlar = satirlarYap(satirSayisi, kodSayisi);
    // Summed straight from the raw lines, so the grid's total is checked against a figure that did
    // not pass through the grouping.
    double beklenen = 0;
    for (const QVariantMap &s : satirlar)
        beklenen += s.value(L("LINENET")).toDouble();
    RaporHizmetGelirGiderV2PageState durum(0);
    KwAdvancedTable gelirTablosu(durum.sutunlar(), {});
    gelirTablosu.initState();
    // Handed to pivotla, this answers an empty string for whatever it is asked, so no lookup of
    // names weighs on the measured time.
    const auto ad = [](const QVariant &) { return QString(); };
    QList<double> gelirSure, gelirTaban;
    for (int i = 0; i < tekrar; ++i) {
        // The time covers both the grouping and the filling of the grid; the checks below stay
        // outside it.
        gelirSure << Bench::sure([&] {
            gelirTablosu.setDataSource(RaporHizmetGelirGiderV2PageState::pivotla(0, satirlar, ad));
        });
        double toplam = 0, ocak = 0;
        for (const QVariantMap &r : gelirTablosu.dataSource()) {
            toplam += r.value(L("LINENET")).toDouble();
            ocak += r.value(L("OCAK")).toDouble();
        }
        sonuc.denetle(gelirTablosu.model()->rowCount() == kodSayisi, QStringLiteral("one row per code, run %1").arg(i));
        sonuc.denetle(qAbs(toplam - beklenen) < 1e-3, L("yearly total"));
        sonuc.denetle(ocak > 0 && ocak < toplam, L("January a part of the year"));

        // Slot 0 holds the year and slots 1 to 12 the months, so MONTH_ serves as the index
        // directly. The hash inserts a zeroed array for a new code, so the sums need no setup.
        QHash<QString, std::array<double, 13>> taban;
        // Keys are built once, outside the timing, so the floor pays for lookups and sums and not
        // for making strings.
        const QString kod = L("CODE"), tutar = L("LINENET"), ay = L("MONTH_");
        gelirTaban << Bench::sure([&] {
            for (const QVariantMap &s : satirlar) {
                std::array<double, 13> &g = taban[s.value(kod).toString()];
                const double t = s.value(tutar).toDouble();
                g[0] += t;
                g[s.value(ay).toInt()] += t;
            }
        });
        sonuc.denetle(taban.size() == kodSayisi, L("floor groups"));
    }

    // Customer profitability.
    const int cariSayisi = std::max(1, karlilikSayisi / 10);
    // Ten rows per customer on average, 20,000 rows giving 2,000 customers. The lower bound of 1
    // matters for fewer than ten rows, where the division gives 0 and the remainder in karlilikYap
    // would divide by zero.
    const QList<QVariantMap> karlilik = karlilikYap(karlilikSayisi, cariSayisi);
    KarlilikAnaliziRaporlariPageState karlilikDurumu(2);
    KwAdvancedTable karlilikTablosu(KarlilikAnaliziRaporlariPageState::sutunlar(karlilikDurumu.tanim), {});
    karlilikTablosu.initState();
    QList<double> karlilikSure, karlilikTaban;
    for (int i = 0; i < tekrar; ++i) {
        karlilikSure << Bench::sure([&] {
            karlilikTablosu.setDataSource(KarlilikAnaliziRaporlariPageState::hesapla(karlilikDurumu.tanim, karlilik));
        });
        const QList<QVariantMap> &l = karlilikTablosu.dataSource();
        sonuc.denetle(l.size() == cariSayisi + 1, QStringLiteral("one row per customer and the total, run %1").arg(i));
        sonuc.denetle(l.last().value(L("Cari Kodu")).toString() == L("Toplam"), L("grand total last"));
        sonuc.denetle(l.first().value(L("Cari Ünvan")).toString() == L("Cari 00001"), L("sorted by title"));

        QHash<QString, std::array<double, 12>> taban;
        const QString kod = L("CLNTC_CODE"), doviz = L("DOVIZ_ADI");
        const QStringList &aylar = KarlilikAnaliziRaporlariPageState::ayAnahtarlari();
        karlilikTaban << Bench::sure([&] {
            for (const QVariantMap &s : karlilik) {
                // Groups by customer and currency together. The made rows are all in TL, so there
                // is still one group per customer, as the check after the pass expects.
                std::array<double, 12> &g = taban[s.value(kod).toString() + s.value(doviz).toString()];
                for (int a = 0; a < 12; ++a)
                    g[a] += s.value(aylar.at(a)).toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
            }
        });
        sonuc.denetle(taban.size() == cariSayisi, L("floor groups"));
    }

    std::printf("%d lines over %d codes; %d profitability rows over %d customers; %d runs\n", satirSayisi, kodSayisi,
        karlilikSayisi, cariSayisi, tekrar);
    std::printf("results checked: %s\n", sonuc.dogru ? "yes" : "NO");
    // Sets the report's times `s` against the floor's `t`, both by p95. With the default 20 runs
    // that is the 19th smallest time, so a single slow run does not decide the goal.
    const auto yaz = [&](const char *ad, const QList<double> &s, const QList<double> &t) {
        const double p = Bench::p95(s), pt = Bench::p95(t);
        std::printf("%s: median %.2f ms, p95 %.2f ms; floor: median %.2f ms, p95 %.2f ms; ratio %.2f\n", ad,
            Bench::medyan(s), p, Bench::medyan(t), pt, pt > 0 ? p / pt : 0.0);
        sonuc.hedef(p < 300, QStringLiteral("%1: p95 %2 ms < 300 ms").arg(QLatin1String(ad)).arg(p, 0, 'f', 2));
        // Compared as a product, so a floor of zero needs no division here; the printed ratio
        // falls back to 0 in that case.
        sonuc.hedef(p <= 3 * pt,
            QStringLiteral("%1: within 3x the floor (%2)").arg(QLatin1String(ad)).arg(pt > 0 ? p / pt : 0.0, 0, 'f', 2));
    };
    yaz("monthly expenses (kind 0) into the grid", gelirSure, gelirTaban);
    yaz("customer profitability (definition 2) into the grid", karlilikSure, karlilikTaban);
    // Depends on the checked results alone: a missed time goal is printed but leaves the exit code
    // at 0.
    return sonuc.cikis();
}
