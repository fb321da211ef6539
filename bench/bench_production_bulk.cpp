// The production screens' in-memory passes: (a) the production report's grouping of 100,000
// rows over 5,000 product names; (b) 5,000 scans merged one by one into a bulk list that
// ends with 2,000 entries, and the recipe match of 2,000 rows against 50,000 recipe lines.
// Floors in the same run: one hashed pass over the same data for each. Every result is
// checked against what is worked out here.
#include "BenchOrtak.h"
#include "KavMetin.h"
#include "toplu_uretim/TopluUretimBack.h"
#include "uretim_raporlari/UretimRaporlariPageState.h"

#include <QApplication>
#include <QHash>

namespace {

// 100,000 rows over 5,000 names make 20 rows per name, the size each group is checked for.
constexpr int raporSatiri = 100000;
constexpr int urunAdi = 5000;
// 5,000 scans over 2,000 entries are two full rounds and half of a third, so the final quantities
// are not all equal.
constexpr int okutma = 5000;
constexpr int girdi = 2000;
constexpr int receteSatiri = 50000;
constexpr int tekrar = 20;

QList<QVariantMap> raporSatirlari()
{
    QList<QVariantMap> l;
    l.reserve(raporSatiri);
    for (int i = 0; i < raporSatiri; ++i) {
        // 7919 and 5,000 share no factor, so any 5,000 rows in a row hit each name once, and rows
        // of one name lie 5,000 apart. The largest product, 99,999 * 7919, is about 792 million
        // and fits an int.
        const int ad = (i * 7919) % urunAdi;
        l << QVariantMap { { L("NAME"), L("Ürün %1").arg(ad) }, { L("CODE"), L("K%1-%2").arg(ad).arg(i) },
            { L("AMOUNT"), double(i % 9 + 1) }, { L("DATE_"), L("2025-03-05T14:07:00") } };
    }
    return l;
}

// Entry e: product e / 2, unit e % 2 + 1; every scan of it adds 1.
QVariantMap okunan(int e)
{
    // Two neighbouring entries share a product and differ in the unit: 0 is product 1 unit 1, 1 is
    // product 1 unit 2, 2 is product 2 unit 1. A merge by product alone would give half the
    // entries.
    return { { L("LOGICALREF"), qint64(e / 2 + 1) }, { L("UNITLINEREF"), qint64(e % 2 + 1) },
        { L("EKLENEN_MIKTAR"), 1.0 }, { L("NAME"), L("Ürün %1").arg(e) } };
}

} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    Bench::Sonuc sonuc;

    // (a) report grouping
    const QList<QVariantMap> rapor = raporSatirlari();
    QList<double> grupSure, grupTaban;
    for (int n = 0; n < tekrar; ++n) {
        QList<QVariantMap> g;
        grupSure << Bench::sure([&] { g = UretimRaporlariPageState::grupla(rapor); });
        // Both the number of groups and the size of each are checked; the checks after the loop
        // add that groups come in the order their names first appear.
        bool dogru = g.size() == urunAdi;
        for (int k = 0; k < g.size() && dogru; ++k)
            dogru = g.at(k).value(L("DETAILS")).toList().size() == raporSatiri / urunAdi;
        // the first row of name 0 is row 0, of name 7919 % 5000 row 1
        dogru = dogru && g.value(0).value(L("CODE")).toString() == L("K0-0")
            && g.value(1).value(L("NAME")).toString() == L("Ürün %1").arg(7919 % urunAdi);
        sonuc.denetle(dogru, QStringLiteral("report groups"));
        // Declared outside the timed block so that the floor's result can be checked after the
        // clock stops.
        qsizetype toplam = 0;
        grupTaban << Bench::sure([&] {
            // Maps a name to its position in d. A position stays right when d grows, where a
            // pointer to an element might not.
            QHash<QString, qsizetype> yer;
            QList<QVariantList> d;
            for (const QVariantMap &s : rapor) {
                const QString ad = s.value(L("NAME")).toString();
                auto it = yer.constFind(ad);
                if (it == yer.constEnd()) {
                    // The position is stored before the new list is appended, so d.size() is
                    // exactly the index the list will get: 0 for the first name, 1 for the second.
                    it = yer.insert(ad, d.size());
                    d << QVariantList();
                }
                d[*it] << s.value(L("AMOUNT"));
            }
            toplam = d.size();
        });
        sonuc.denetle(toplam == urunAdi, QStringLiteral("report floor"));
    }

    // (b) scans merged into the bulk list
    QList<double> okutmaSure;
    QList<double> okutmaToplam, okutmaTaban;
    for (int n = 0; n < tekrar; ++n) {
        // A fresh list per run makes each run grow from empty to 2,000 entries.
        TopluUretimListesi liste;
        okutmaToplam << Bench::sure([&] {
            for (int i = 0; i < okutma; ++i) {
                // Building the row is left out of the per-scan time but is part of the whole run,
                // as it is in the floor.
                const QVariantMap s = okunan(i % girdi);
                okutmaSure << Bench::sure([&] { liste.ekle(s); });
            }
        });
        bool dogru = liste.size() == girdi;
        for (int e = 0; e < girdi && dogru; ++e) {
            // 5,000 % 2,000 = 1,000, so entries 0 to 999 were scanned three times and the others
            // twice. Reading row e as entry e also requires the list to keep the order of the
            // first scans.
            const double beklenen = e < okutma % girdi ? okutma / girdi + 1 : okutma / girdi;
            dogru = liste.satirlar().at(e).value(L("EKLENEN_MIKTAR")).toDouble() == beklenen;
        }
        sonuc.denetle(dogru, QStringLiteral("bulk list quantities"));
        okutmaTaban << Bench::sure([&] {
            QHash<TopluUretimAnahtari, double> h;
            for (int i = 0; i < okutma; ++i) {
                const QVariantMap s = okunan(i % girdi);
                // A new key starts at 0.0, so first and repeated scans need no separate handling.
                h[TopluUretimAnahtari::satirdan(s)] += s.value(L("EKLENEN_MIKTAR")).toDouble();
            }
            sonuc.denetle(h.size() == girdi, QStringLiteral("bulk floor"));
        });
    }

    // (b) recipe match: entry e has a recipe line (recipe 100000 + e) unless e % 10 == 9;
    // the other lines are of products that are not in the list.
    QList<QVariantMap> satirlar;
    for (int e = 0; e < girdi; ++e)
        satirlar << okunan(e);
    QVariantList receteler;
    for (int i = 0; i < receteSatiri; ++i) {
        // Item and unit are worked out as in okunan, so line i matches entry i. Recipe numbers
        // from 100,000 up cannot be confused with those of the other lines, which stay below
        // 50,000.
        if (i < girdi && i % 10 != 9) {
            receteler << QVariantMap { { L("BOMMASTERREF"), qint64(100000 + i) }, { L("ITEMREF"), qint64(i / 2 + 1) },
                { L("UOMREF"), qint64(i % 2 + 1) } };
        } else {
            // These products start above 10,000 while the list's run from 1 to 1,000, so such a
            // line cannot match an entry.
            receteler << QVariantMap { { L("BOMMASTERREF"), qint64(i) }, { L("ITEMREF"), qint64(10000 + i) },
                { L("UOMREF"), qint64(1) } };
        }
    }
    QList<double> eslesmeSure, eslesmeTaban;
    for (int n = 0; n < tekrar; ++n) {
        QList<QVariantMap> sonucSatirlari;
        eslesmeSure << Bench::sure([&] { sonucSatirlari = TopluUretimBack::receteEslestir(satirlar, receteler); });
        bool dogru = sonucSatirlari.size() == girdi;
        for (int e = 0; e < girdi && dogru; ++e) {
            const QVariant r = sonucSatirlari.at(e).value(L("BOMMASTERREF"));
            // An entry without a recipe must have no BOMMASTERREF value at all; 0 would fail the
            // check. Entry 9 expects none, entry 10 expects 100010.
            dogru = e % 10 == 9 ? !r.isValid() : r.toLongLong() == 100000 + e;
        }
        sonuc.denetle(dogru, QStringLiteral("recipe match"));
        eslesmeTaban << Bench::sure([&] {
            QHash<TopluUretimAnahtari, qint64> h;
            for (const QVariant &v : receteler) {
                const QVariantMap r = v.toMap();
                // The lines go into the hash once and each row is then a single lookup, instead of
                // a walk through 50,000 lines per row. The keys made above do not repeat, so no
                // insert replaces another.
                h.insert(TopluUretimAnahtari::receteSatirindan(r), r.value(L("BOMMASTERREF")).toLongLong());
            }
            int bulunan = 0;
            for (const QVariantMap &s : satirlar)
                bulunan += h.contains(TopluUretimAnahtari::satirdan(s)) ? 1 : 0;
            // One entry in ten has no recipe, so 2,000 - 200 = 1,800 must be found.
            sonuc.denetle(bulunan == girdi - girdi / 10, QStringLiteral("match floor"));
        });
    }

    const double gp95 = Bench::p95(grupSure), gt = Bench::p95(grupTaban);
    const double op95 = Bench::p95(okutmaSure);
    const double ep95 = Bench::p95(eslesmeSure), et = Bench::p95(eslesmeTaban);
    std::printf("report grouping (%d rows, %d names): median %.1f ms, p95 %.1f ms; floor p95 %.1f ms\n", raporSatiri,
        urunAdi, Bench::medyan(grupSure), gp95, gt);
    std::printf("bulk merge: %d scans into %d entries: per scan p95 %.4f ms; whole run median %.1f ms, floor %.1f ms\n",
        okutma, girdi, op95, Bench::medyan(okutmaToplam), Bench::medyan(okutmaTaban));
    std::printf("recipe match (%d rows, %d lines): median %.1f ms, p95 %.1f ms; floor p95 %.1f ms\n", girdi,
        receteSatiri, Bench::medyan(eslesmeSure), ep95, et);
    sonuc.hedef(gp95 < 200, QStringLiteral("report grouping p95 %1 ms (< 200 ms)").arg(gp95, 0, 'f', 1));
    sonuc.hedef(gp95 <= 2 * gt, QStringLiteral("report grouping within 2x the floor (ratio %1)").arg(gp95 / gt, 0, 'f', 2));
    // A scan has a fixed limit and no floor ratio, because the floor is timed for the whole run
    // and not per scan.
    sonuc.hedef(op95 < 5, QStringLiteral("per scan p95 %1 ms (< 5 ms)").arg(op95, 0, 'f', 4));
    sonuc.hedef(ep95 <= 2 * et, QStringLiteral("recipe match within 2x the floor (ratio %1)").arg(ep95 / et, 0, 'f', 2));
    return sonuc.cikis();
}
