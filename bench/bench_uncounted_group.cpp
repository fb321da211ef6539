// Uncounted products: an answer of 100,000 rows (20,000 codes x 5 warehouses, stock and
// amount as text) grouped by the page's own grouping into its tree model.
// Floor in the same run: one pass hashing CODE and summing the two texts with a plain
// parse, keeping each code's rows.
// Arguments: codes (20000), warehouses per code (5), runs (20).

#include "BenchOrtak.h"
#include "KavMetin.h"
#include "SayilmayanUrunlerPageState.h"

#include <QApplication>
#include <QHash>
#include <QVariantList>

namespace {

// Warehouses are the outer loop, so with the defaults K000001 sits at rows 0, 20000, 40000, 60000
// and 80000. Grouping has to find an earlier group again; comparing with the previous row would
// not do.
QVariantList cevapYap(int kodSayisi, int depoSayisi)
{
    QVariantList l;
    // The cast comes before the product, so the multiplication is not done in int.
    l.reserve(qsizetype(kodSayisi) * depoSayisi);
    // the service sends a code's warehouses apart from one another
    for (int d = 1; d <= depoSayisi; ++d) {
        for (int k = 1; k <= kodSayisi; ++k) {
            // ONHAND is k % 97 + d with a half added: k = 100, d = 2 gives 3 + 2, the text "5.5".
            // The sum in main repeats this formula and must change with it.
            l << QVariantMap { { L("CODE"), QStringLiteral("K%1").arg(k, 6, 10, QLatin1Char('0')) },
                { L("NAME"), QStringLiteral("Ürün %1").arg(k) }, { L("ONHAND"), QString(QString::number(k % 97 + d) + L(".5")) },
                { L("AMOUNT"), QString::number(d) }, { L("WAREHOUSE_NAME"), QStringLiteral("Depo %1").arg(d) },
                { L("WAREHOUSE_NR"), QString::number(d) }, { L("LOGICALREF"), QString::number(k) } };
        }
    }
    return l;
}

struct TabanGrubu
{
    double eldeki = 0;
    double miktar = 0;
    QList<QVariantMap> satirlar;
};

} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    const int kodSayisi = Bench::sayiArgumani(argc, argv, 1, 20000);
    const int depoSayisi = Bench::sayiArgumani(argc, argv, 2, 5);
    const int tekrar = Bench::sayiArgumani(argc, argv, 3, 20);
    const QVariantList cevap = cevapYap(kodSayisi, depoSayisi);
    Bench::Sonuc sonuc;

    // Worked out from the formula, without the texts or any grouping. Two codes in two warehouses
    // give 2.5 + 3.5 + 3.5 + 4.5 = 14.
    double beklenenEldeki = 0;
    for (int k = 1; k <= kodSayisi; ++k)
        for (int d = 1; d <= depoSayisi; ++d)
            beklenenEldeki += k % 97 + d + 0.5;

    // One model serves all runs, so from the second run on the time includes replacing the groups
    // of the run before.
    SayilmayanUrunlerModeli model;
    QList<double> ekranSure, tabanSure;
    for (int i = 0; i < tekrar; ++i) {
        // Only grouping and filling the model are timed; the checks stay outside.
        ekranSure << Bench::sure([&] { model.setGruplar(SayilmayanUrunlerPageState::grupla(cevap)); });
        double toplam = 0;
        for (const SayilmayanUrunGrubu &g : model.gruplar())
            toplam += g.toplamEldeki;
        sonuc.denetle(model.rowCount() == kodSayisi, QStringLiteral("one tile per code, run %1").arg(i));
        // Looks under the last code, whose rows are spread to the very end of the answer.
        sonuc.denetle(model.rowCount(model.index(kodSayisi - 1, 0)) == depoSayisi, L("a warehouse line per row"));
        sonuc.denetle(qAbs(toplam - beklenenEldeki) < 1e-6, L("stock totals"));
        sonuc.denetle(model.index(0, 0).data().toString() == L("(K000001) Ürün 1"), L("first code first"));

        // Declared outside the timed block so that the groups can be checked afterwards and
        // freeing them is not timed.
        QList<TabanGrubu> tabanGruplar;
        const QString kodAdi = L("CODE"), eldekiAdi = L("ONHAND"), miktarAdi = L("AMOUNT");
        tabanSure << Bench::sure([&] {
            QHash<QString, qsizetype> yer;
            // Room for one entry per row, more than the codes need, so the table does not grow
            // during the pass.
            yer.reserve(cevap.size());
            for (const QVariant &v : cevap) {
                QVariantMap m = v.toMap();
                const QString kod = m.value(kodAdi).toString();
                auto it = yer.constFind(kod);
                if (it == yer.constEnd()) {
                    // Stores a position, not a pointer, since append may move the groups. The size
                    // before the append is the new group's index: 0 for the first code.
                    it = yer.insert(kod, tabanGruplar.size());
                    tabanGruplar.append(TabanGrubu());
                }
                // Taken after the append and used only within this row, for the same reason.
                TabanGrubu &g = tabanGruplar[*it];
                g.eldeki += m.value(eldekiAdi).toString().toDouble();
                g.miktar += m.value(miktarAdi).toString().toDouble();
                // Moved last, because the sums above still read the map.
                g.satirlar.append(std::move(m));
            }
        });
        sonuc.denetle(tabanGruplar.size() == kodSayisi, L("floor groups"));
    }

    const double p = Bench::p95(ekranSure), pt = Bench::p95(tabanSure);
    std::printf("%d codes x %d warehouses = %lld rows, %d runs\n", kodSayisi, depoSayisi,
        static_cast<long long>(cevap.size()), tekrar);
    std::printf("results checked: %s\n", sonuc.dogru ? "yes" : "NO");
    std::printf("grouping into the tree model: median %.2f ms, p95 %.2f ms; floor: median %.2f ms, p95 %.2f ms; "
                "ratio %.2f\n",
        Bench::medyan(ekranSure), p, Bench::medyan(tabanSure), pt, pt > 0 ? p / pt : 0.0);
    sonuc.hedef(p < 200, QStringLiteral("p95 %1 ms < 200 ms").arg(p, 0, 'f', 2));
    // Compared as a product, so a floor of 0 ms causes no division; the printed ratio is then 0.
    sonuc.hedef(p <= 2 * pt, QStringLiteral("within 2x the floor (%1)").arg(pt > 0 ? p / pt : 0.0, 0, 'f', 2));
    return sonuc.cikis();
}
