// The product picker's search step over 100,000 items (the first argument) with two units each: the filter's
// conditions, stokAra, groupItems, the stored sort and the model fill, for 20 typical
// texts at LIST_AMOUNT 100 and 1,000. The floor is the bare stokAra for the same text.
#include "BenchOrtak.h"
#include "BllViewStokKarti.h"
#include "DosyaKonumlari.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "Static.h"
#include "StokKatalogu.h"
#include "StokListeBack.h"
#include "StokListeModeli.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>

namespace {
// Not a constant, because main replaces it with the first argument before the catalogue is built.
int stokSayisi = 100000;
// With 20 texts this gives 300 samples for the combined figures at each LIST_AMOUNT.
constexpr int tekrar = 15;

struct Dagilim
{
    double medyan;
    double p95;
};

Dagilim dagilim(QList<double> l)
{
    return { Bench::medyan(l), Bench::p95(l) };
}

// What the list and the grid read of each row.
int modeliDoldur(const StokListeModeli &m)
{
    // Seven roles are read per row, so 100 rows cost 700 data calls. This makes the timed step
    // include what a view would ask of the model, not just the search.
    int n = 0;
    for (int r = 0; r < m.rowCount(); ++r) {
        const QModelIndex i = m.index(r);
        for (int rol : {int(Qt::DisplayRole), int(StokListeModeli::KodRol), int(StokListeModeli::BirimSayisiRol),
                        int(StokListeModeli::RozetRol), int(StokListeModeli::CikisRol), int(StokListeModeli::KalanRol),
                        int(StokListeModeli::IsaretRol)})
            n += m.data(i, rol).isValid() ? 1 : 0;
    }
    return n;
}
} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    stokSayisi = Bench::sayiArgumani(argc, argv, 1, 100000);
    QTemporaryDir dir;
    // The file locations are set before the database is opened, so the run works in the temporary
    // directory, which is removed when dir goes out of scope.
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    StokKatalogu::stokKataloguYap(stokSayisi);
    BllViewStokKarti().createStokKartiView(true);
    // The sort a user has chosen: name, a-z.
    KavLocalStorage().setSiralama(QStringLiteral("stok"), 3);

    // The texts mix plain and Turkish letters, words with a space, and digits, so the figures do
    // not rest on one kind of search.
    const QStringList aramalar{"çikolata", "ülker", "şeker", "süt", "peynir", "1 kg", "8691", "stk.00012",
                               "deterjan", "zeytin", "çay", "kahve", "makarna", "fındık", "tam yağlı", "gofret",
                               "şampuan", "pınar", "ıhlamur", "salça"};
    bool hepsiKarsilandi = true;
    bool sonuclarDogru = true;
    for (int adet : {100, 1000}) {
        // The limit is a shared setting read by the search, so it is changed before the page state
        // and the floor object of this round are made.
        Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), adet);
        StokListeArgumanlari a;
        a.sayfaModu = 1;
        a.cokluUrunSecimi = true;
        a.onlineArama = false;
        a.bulunanUrunler = {QVariantMap{{"LOGICALREF", 1}}}; // no search at opening
        // The model keeps working through a pointer to back. Declaring back first means it is
        // destroyed after the model.
        StokListeBack back(a);
        QCoro::waitFor(back.initState());
        StokListeModeli model(&back);
        BllViewStokKarti taban;
        // One untimed search takes the cost of this object's first call out of the floor samples.
        taban.stokAra(QStringLiteral("x"), QString(), {}, 1);

        std::printf("\n%d items, 2 units each; LIST_AMOUNT %d; %d runs per text\n", stokSayisi, adet, tekrar);
        std::printf("%-12s %5s %5s %10s %10s %10s %10s %10s %7s\n", "text", "rows", "prod", "step med", "step p95",
                    "floor med", "floor p95", "page p95", "ratio");
        QList<double> hepsi, hepsiTaban, hepsiPay, islemci, islemciTaban;
        for (const QString &t : aramalar) {
            QList<double> sureler, tabanlar, paylar;
            // Set by the floor search and compared later with the number of unit rows shown by the
            // step.
            int satir = 0;
            for (int i = 0; i < tekrar; ++i) {
                double tbIslemci = 0, sIslemci = 0;
                // Wall time is measured around processor time, in the same nesting as for the step
                // below, so the measuring cost falls on both sides alike.
                const double tb = Bench::sure([&] {
                    tbIslemci = Bench::islemciSuresi([&] { satir = int(taban.stokAra(t, QString(), {}, 1).size()); });
                });
                // The step covers the whole path of one search: the text is set, stokAra is waited
                // for until it has finished, and then the model is read as a view would read it.
                const double s = Bench::sure([&] {
                    sIslemci = Bench::islemciSuresi([&] {
                        back.aramaMetni = t;
                        QCoro::waitFor(back.stokAra());
                        modeliDoldur(model);
                    });
                });
                tabanlar << tb;
                sureler << s;
                // The page share is the step minus the floor of the same run. Noise can make the
                // floor the slower one: a step of 12.0 ms against a floor of 12.5 ms counts as 0,
                // not -0.5.
                paylar << std::max(0.0, s - tb);
                islemciTaban << tbIslemci;
                islemci << sIslemci;
            }
            // The step shows the floor's rows, grouped and sorted by name.
            const QList<QVariantMap> beklenen = BllViewStokKarti::groupItems(taban.stokAra(t, QString(), {}, 1));
            // Grouping must not lose or double a unit row. The DETAYLAR lists of the products
            // together must hold as many entries as the floor found rows; three products with two
            // units each must match six rows.
            int birimSayisi = 0;
            for (const QVariantMap &u : back.urunler())
                birimSayisi += int(u.value(QStringLiteral("DETAYLAR")).toList().size());
            // Stays true for no product or one. QString's <= compares UTF-16 code units, not by
            // locale, so a name starting with Ç is expected after one starting with Z.
            bool sirali = true;
            for (qsizetype k = 1; k < back.urunler().size(); ++k)
                sirali = sirali && back.urunler().at(k - 1).value("NAME").toString()
                                       <= back.urunler().at(k).value("NAME").toString();
            // The limit applies to unit rows, not products, so satir is what is compared with
            // adet. A text that finds nothing passes when both sides are empty.
            if (back.urunler().size() != beklenen.size() || birimSayisi != satir || !sirali
                || model.rowCount() != back.urunler().size() || satir > adet) {
                std::printf("WRONG RESULT for %s\n", qPrintable(t));
                sonuclarDogru = false;
            }
            hepsi += sureler;
            hepsiTaban += tabanlar;
            hepsiPay += paylar;
            const Dagilim d = dagilim(sureler), f = dagilim(tabanlar), p = dagilim(paylar);
            std::printf("%-12s %5d %5d %10.2f %10.2f %10.2f %10.2f %10.2f %7.2f\n", qPrintable(t), satir,
                        int(back.urunler().size()), d.medyan, d.p95, f.medyan, f.p95, p.p95, d.medyan / f.medyan);
        }
        const Dagilim d = dagilim(hepsi), f = dagilim(hepsiTaban), p = dagilim(hepsiPay);
        // The ratio is taken from the medians over all samples, not as an average of the per-text
        // ratios, so one very fast text cannot dominate it.
        const double oran = d.medyan / f.medyan;
        std::printf("all texts: step median %.2f ms p95 %.2f ms; floor median %.2f ms p95 %.2f ms; page share p95 "
                    "%.2f ms; ratio %.2f\n",
                    d.medyan, d.p95, f.medyan, f.p95, p.p95, oran);
        const bool oranTamam = oran <= 1.2;
        std::printf("goal: within 1.2x of the floor at LIST_AMOUNT %d: %s\n", adet, oranTamam ? "met" : "missed");
        hepsiKarsilandi = hepsiKarsilandi && oranTamam;
        // the same in the thread's processor time, which a loaded machine's waits leave alone
        const double islemciOrani = Bench::medyan(islemci) / Bench::medyan(islemciTaban);
        std::printf("processor time: step median %.2f ms, floor median %.2f ms; ratio %.2f\n", Bench::medyan(islemci),
            Bench::medyan(islemciTaban), islemciOrani);
        std::printf("goal: within 1.2x of the floor in processor time at LIST_AMOUNT %d: %s\n", adet,
            islemciOrani <= 1.2 ? "met" : "missed");
        // The first-page goal is judged only for large catalogues. The default of 100,000 items
        // skips it; pass 500,000 or more to get it.
        if (adet == 100 && stokSayisi >= 500000) {
            const bool ilkSayfa = d.p95 < 100.0;
            std::printf("goal: product list first page under 100 ms p95 over %d items: %s\n", stokSayisi,
                ilkSayfa ? "met" : "missed");
            hepsiKarsilandi = hepsiKarsilandi && ilkSayfa;
        }
        // The 10 ms share is a goal for 100 rows; the 1,000-row round prints its share without
        // judging it.
        if (adet == 100) {
            const bool payTamam = p.p95 < 10.0;
            std::printf("goal: page share under 10 ms p95 at 100 rows: %s\n", payTamam ? "met" : "missed");
            hepsiKarsilandi = hepsiKarsilandi && payTamam;
        }
    }
    std::printf("\nresults %s\n", sonuclarDogru ? "checked: right" : "WRONG");
    // The exit code follows the result checks alone. A missed time goal is printed but still ends
    // with 0.
    return sonuclarDogru ? 0 : 1;
}
