// The customer statement's redraw over a large statement in two currencies: the running
// balances, the rows shown, the currency rows and the grid filled with them; then the
// account summary over the same rows. The floor is a bare loop over the same maps that
// computes the same two balances into plain arrays.
#include "BenchOrtak.h"
#include "BllCariKart.h"
#include "DosyaKonumlari.h"
#include "KwAdvancedTable.h"
#include "Static.h"
#include "musteri_raporlar/musteri_extre/MusteriExtrePageState.h"
#include "musteri_raporlar/musteri_hesap_ozeti/MusteriHesapOzeti.h"

#include <QApplication>
#include <QTemporaryDir>
#include <vector>

namespace {

// The type number goes into both ID and DovizTipi, and the short name serves as the full name too.
// The strings pass through fromUtf8 because a symbol such as ₺ takes several bytes in UTF-8.
QVariantMap doviz(qint64 tip, const char *kisa, const char *simge)
{
    return { { QStringLiteral("ID"), tip }, { QStringLiteral("DovizTipi"), tip },
        { QStringLiteral("DovizAdi"), QString::fromUtf8(kisa) },
        { QStringLiteral("DovizKisaltma"), QString::fromUtf8(kisa) },
        { QStringLiteral("DovizSimge"), QString::fromUtf8(simge) } };
}

// Every third movement in USD; every tenth one hidden (code 0); the first 500 before 2022.
QVariantList hareketler(int adet)
{
    static const int kodlar[] = { 1, 38, 20, 61, 70, 33, 8, 4, 62, 0 };
    QVariantList l;
    l.reserve(adet);
    const QDateTime bas(QDate(2021, 6, 1), QTime(9, 0));
    // Odd rows carry a debit and even rows a credit, so both the TL and the USD rows hold a mix of
    // the two. Row 3 is USD with a debit of 3 * 1.25 = 3.75, which is 0.125 in currency at the
    // fixed rate of 30; row 6 is USD with a credit of 4.5, or 0.15.
    for (int i = 0; i < adet; ++i) {
        const bool usd = i % 3 == 0;
        const double borc = (i % 2) ? (i % 997) * 1.25 : 0;
        const double alacak = (i % 2) ? 0 : (i % 991) * 0.75;
        // Dates rise with i. The first 500 rows are a minute apart and all fall on 1 June 2021;
        // row 500 lands 300,000 seconds into 2022, on 4 January at 11:20. The qint64 cast keeps
        // the product from overflowing int when a very large row count is asked for.
        const QDateTime t
            = i < 500 ? bas.addSecs(i * 60) : QDateTime(QDate(2022, 1, 1), QTime(0, 0)).addSecs(qint64(i) * 600);
        l << QVariantMap { { QStringLiteral("TRCODE"), kodlar[i % 10] },
            { QStringLiteral("DATE_"), t.toString(Qt::ISODate) },
            { QStringLiteral("TRANNO"), QStringLiteral("F%1").arg(i) },
            { QStringLiteral("ISLEM_ADI"), QStringLiteral("İşlem %1").arg(kodlar[i % 10]) },
            { QStringLiteral("LINEEXP"), QStringLiteral("Açıklama %1").arg(i) }, { QStringLiteral("DEBIT"), borc },
            { QStringLiteral("CREDIT"), alacak }, { QStringLiteral("TRCURR"), usd ? 1 : 160 },
            { QStringLiteral("DEBIT_CUR"), usd ? borc / 30 : 0.0 },
            { QStringLiteral("CREDIT_CUR"), usd ? alacak / 30 : 0.0 }, { QStringLiteral("SOURCEFREF"), i } };
    }
    return l;
}

} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    // The movement count has to be at least 1, because the checks after the loop read the last row
    // and the last floor balance.
    const int adet = Bench::sayiArgumani(argc, argv, 1, 20000);
    const int tekrar = Bench::sayiArgumani(argc, argv, 2, 20);
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    // 160 is also the TRCURR that hareketler gives its TL rows and the type of the TL entry below,
    // as 1 is for USD. These numbers have to change together.
    firmaYerelDovizTuru() = 160;
    Static::dovizListesi() = { doviz(160, "TL", "₺"), doviz(1, "USD", "$") };
    Static::yerelParaBirimiDovizObje() = doviz(160, "TL", "₺");
    Static::ayarlarJsonSistem().insert(QStringLiteral("ONDALIK_HANE_SAYISI"), 2);
    Static::ayarlarJsonSistem().insert(QStringLiteral("EXTRE_GOSTERILECEK_SUTUNLAR"), QVariantList { 7, 9 });
    Bench::Sonuc sonuc;

    // The page state, the floor and the checks all work on this one statement object, so the
    // balances written through durum can be read back from extre.
    auto extre = MusteriExtreVerisi::mapten(BllCariKart::extreHesapla(hareketler(adet)));
    sonuc.denetle(extre->toplamlar.size() == 3, QStringLiteral("three totals"));
    auto durum = std::make_shared<MusteriExtrePageState>(extre, QVariantMap { { QStringLiteral("LOGICALREF"), 1 } });
    // The currency columns on: the first total's currency rows get their own balance.
    durum->dovizSutunlariDegistir();

    // The parent window is shown and its events handled before any timing, so its own first
    // display does not count in the first redraw.
    QWidget pencere;
    pencere.resize(1400, 800);
    pencere.show();
    app.processEvents();

    // The floor: the same two balances into arrays.
    std::vector<double> tabanBakiye(adet), tabanDoviz;
    // The maps are read by key just as the real pass must read them, but the sums go into plain
    // arrays instead of back into the maps. With the first three rows as hareketler builds them,
    // the balances are 0, 1.25 and -0.25. Hidden rows count here too.
    const auto taban = [&] {
        double b = 0;
        const QString borc = QStringLiteral("DEBIT"), alacak = QStringLiteral("CREDIT");
        for (int i = 0; i < adet; ++i) {
            const QVariantMap &s = extre->extreListesi.at(i);
            b += s.value(borc).toDouble() - s.value(alacak).toDouble();
            tabanBakiye[i] = b;
        }
        // clear() keeps the vector's capacity, so runs after the first do not pay for growing it
        // again.
        tabanDoviz.clear();
        double d = 0;
        const QString borcCur = QStringLiteral("DEBIT_CUR"), alacakCur = QStringLiteral("CREDIT_CUR");
        // dovizSatirlari holds indexes into extreListesi, so entry k here is the balance of row
        // dovizSatirlari[k], not of row k.
        for (int i : durum->dovizSatirlari) {
            const QVariantMap &s = extre->extreListesi.at(i);
            d += s.value(borcCur).toDouble() - s.value(alacakCur).toDouble();
            tabanDoviz.push_back(d);
        }
    };

    QList<double> bakiye, bakiyeTaban, yeniden, suzgec;
    KwAdvancedTable *grid = nullptr;
    qsizetype gosterilen = 0;
    int modelSatiri = -1;
    // Each run first times the redraw as a whole, then the floor, the balance pass and the filter
    // on their own.
    for (int t = 0; t < tekrar; ++t) {
        yeniden << Bench::sure([&] {
            // As the page does it: the old grid goes before the balances are written, so
            // no row map is shared when its balance changes.
            delete grid;
            grid = nullptr;
            const QList<QVariantMap> satirlar = durum->ekstreSatirlari();
            gosterilen = satirlar.size();
            grid = new KwAdvancedTable(durum->sutunlar(), satirlar, &pencere);
            grid->resize(1400, 700);
            grid->show();
            // Handling the events inside the timed block makes the grid's pending layout and paint
            // work part of the redraw time.
            app.processEvents();
            // Kept in a variable because the grid is deleted before the row count is checked.
            modelSatiri = grid->model()->rowCount();
        });
        // The grid goes here as well, outside the timing, for the same reason as above: maps still
        // shared with it would be copied on the first write, and the balance pass would be charged
        // for that. Setting the pointer to null makes the delete at the start of the next run
        // harmless.
        delete grid;
        grid = nullptr;
        bakiyeTaban << Bench::sure(taban);
        bakiye << Bench::sure([&] { durum->bakiyeleriHesapla(); });
        // This overwrites the count taken in the redraw, so the checks below compare the filter's
        // own result with the expected count and with the grid's rows.
        suzgec << Bench::sure([&] { gosterilen = durum->gosterilenSatirlar().size(); });
    }

    // Results: balances equal the floor's, rows shown as the filter says.
    qsizetype beklenenGosterilen = 0;
    // ISO dates put the year first and pad with zeros, so comparing them as text gives date order.
    // Of the 20,000 default movements 19,500 are dated 2022 or later, and dropping the tenth with
    // code 0 leaves 17,550.
    for (const QVariantMap &s : std::as_const(extre->extreListesi))
        if (s.value(QStringLiteral("TRCODE")).toInt() > 0
            && s.value(QStringLiteral("DATE_")).toString() >= QStringLiteral("2022-01-01"))
            ++beklenenGosterilen;
    sonuc.denetle(gosterilen == beklenenGosterilen,
        QStringLiteral("rows shown %1, expected %2").arg(gosterilen).arg(beklenenGosterilen));
    sonuc.denetle(modelSatiri == gosterilen, QStringLiteral("grid rows"));
    // A running balance depends on every row before it, so comparing the last one covers the whole
    // pass. The small tolerance allows for rounding in the doubles.
    sonuc.denetle(
        qAbs(extre->extreListesi.last().value(QStringLiteral("BAKIYE")).toDouble() - tabanBakiye.back()) < 1e-6,
        QStringLiteral("last balance"));
    // The empty test comes first because last() and back() need at least one element. The sizes
    // must agree before the two last balances can belong to the same row.
    sonuc.denetle(!tabanDoviz.empty() && durum->dovizSatirlari.size() == qsizetype(tabanDoviz.size())
            && qAbs(extre->extreListesi.at(durum->dovizSatirlari.last())
                        .value(QStringLiteral("DOVIZLI_BAKIYE"))
                        .toDouble()
                   - tabanDoviz.back())
                < 1e-6,
        QStringLiteral("last currency balance"));

    // The account summary over the same rows.
    MusteriHesapOzeti::Ozet ozet;
    // The summary is assigned to a variable outside the lambda so that the last run's result can
    // be checked after the timing.
    QList<double> ozetSure;
    for (int t = 0; t < tekrar; ++t)
        ozetSure << Bench::sure([&] { ozet = MusteriHesapOzeti::ozetHesapla(extre->extreListesi); });
    // Unlike the rows shown, this sum has no date limit, so the 2021 movements count. Skipping
    // code 0 matters: those rows have an index ending in 9, which is odd, so they carry debits,
    // 11.25 on row 9 for instance.
    double borc = 0;
    for (const QVariantMap &s : std::as_const(extre->extreListesi))
        if (s.value(QStringLiteral("TRCODE")).toInt() > 0)
            borc += s.value(QStringLiteral("DEBIT")).toDouble();
    sonuc.denetle(ozet.satirlar.size() == 9 && qAbs(ozet.borc - borc) < 1e-6, QStringLiteral("account summary"));

    const double b = Bench::medyan(bakiye), bt = Bench::medyan(bakiyeTaban);
    std::printf(
        "movements %d (%zu in USD), shown %lld, runs %d\n", adet, tabanDoviz.size(), qlonglong(gosterilen), tekrar);
    std::printf("balance pass      median %8.2f ms   floor %8.2f ms   ratio %5.2f\n", b, bt, bt > 0 ? b / bt : 0.0);
    std::printf("rows shown        median %8.2f ms\n", Bench::medyan(suzgec));
    std::printf("whole redraw      median %8.2f ms   p95 %8.2f ms\n", Bench::medyan(yeniden), Bench::p95(yeniden));
    std::printf("account summary   median %8.2f ms   p95 %8.2f ms\n", Bench::medyan(ozetSure), Bench::p95(ozetSure));
    // A floor median of 0 misses this target rather than passing it, since no ratio can be formed
    // from it.
    sonuc.hedef(bt > 0 && b <= 2 * bt, QStringLiteral("balance pass within 2x of the floor"));
    sonuc.hedef(Bench::p95(yeniden) < 150, QStringLiteral("whole redraw p95 under 150 ms"));
    return sonuc.cikis();
}
