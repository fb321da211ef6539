// Cylinder rentals and the last-state check.
// (a) 10,000 rental rows of 400 customers (first argument: rows) with 5 rental campaigns: the
// rental screen takes the rows, prices them by the campaigns and draws its grid grouped by
// customer; then "fill all" (with the grid's redraw) 20 times. Floor in the same run: the 5
// conditions and formulas per row through the campaign evaluators directly, then a grid of the
// same columns grouped the same way. Goals: within 1.5x the floor; "fill all" p95 < 200 ms.
// (b) The last-state check of 50,000 cards (second argument) against 20 movement types. Floor:
// decoding each card's movements and one set lookup. Goal: within 2x the floor.
#include "BenchOrtak.h"
#include "BllKampanya.h"
#include "DosyaKonumlari.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavSqlite.h"
#include "KontrolRaporlariBack.h"
#include "KwAdvancedTable.h"
#include "KwDialogCevaplayici.h"
#include "KwDialogs.h"
#include "Ortak.h"
#include "TupKimlikKartiKiraPage.h"

#include <QApplication>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Every question is answered yes.
class Evet : public KwDialogCevaplayici
{
public:
    // An engaged optional holding true is the reply, so a question asked while a list is filled or
    // emptied gets its answer in code and the timed call has no dialog to wait for.
    std::optional<QVariant> cevap(const QString &, const QString &) override { return true; }
};

// Row i is built from remainders, so the data is the same in each run. Row 57 is serial S000057 of
// customer 057 with 62 rental days (5 + 57), 28 payable days (1 + 27) and price 67. Each 50th row,
// counting from row 0, has price 0 to exercise the branch that leaves unpriced rows alone.
QList<QVariantMap> kiraSatirlari(int adet)
{
    QList<QVariantMap> l;
    l.reserve(adet);
    for (int i = 0; i < adet; ++i)
        l << QVariantMap { { L("SERI_NO"), QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0')) },
            { L("CARI_UNVAN"), QStringLiteral("MÜŞTERİ %1").arg(i % 400, 3, 10, QLatin1Char('0')) },
            { L("STOK_ADI"), L("OKSİJEN 10L") }, { L("KIRA_GUN_SAYISI"), 5 + i % 60 },
            { L("ODENECEK_GUN_TOPLAMI_SERI_BAZLI"), 1 + i % 30 }, { L("BIRIM_FIYAT"), i % 50 == 0 ? 0.0 : 10.0 + i % 90 } };
    return l;
}

QList<QVariantMap> kampanyalar()
{
    // The two arguments are the condition and the formula; type fields are the same for all five
    // campaigns.
    auto k = [](const char *kosul, const char *formul) {
        return QVariantMap { { L("APPLYTYPE"), 0 }, { L("LINETYPE"), 1 }, { L("CONDITION"), L(kosul) },
            { L("FORMULA"), L(formul) } };
    };
    // The conditions overlap on purpose: a value of 35 meets the first three, 60 meets the first,
    // third and fourth, and 7 meets the last alone. A row can therefore be repriced several times,
    // and the order of this list is the order in which the floor applies them.
    return { k("KG > 10", "P1 * 0.05"), k("KG > 20 && KG < 50", "P1 * 0.10"), k("KG >= 30", "P1 * 0.02"),
        k("KG > 55", "P1 * 1.2"), k("KG = 7", "P75 * 0.5") };
}

// Writes the number of cards built to fail into bozuk, which both the report and the floor must
// reproduce. Every tenth card, starting with card 0, is broken, so 50,000 cards give 5,000.
QList<QVariantMap> kartlar(int adet, int *bozuk)
{
    QList<QVariantMap> l;
    l.reserve(adet);
    *bozuk = 0;
    for (int i = 0; i < adet; ++i) {
        const bool kir = i % 10 == 0;
        *bozuk += kir ? 1 : 0;
        const qint64 a = 1 + i % 20;
        // An unbroken pair follows the ring of turler(): type 4 is followed by 5, and 20 wraps
        // round to 1. A broken card gets 999, a type that turler() does not contain.
        const qint64 b = kir ? 999 : 1 + (a % 20);
        // The newer movement stands first, with the higher ID: card 3 holds ID 8 of type 5, then
        // ID 7 of type 4. The older type is written as text and the newer as a number, so a reader
        // has to accept both forms.
        const QVariantList h { QVariantMap { { L("ID"), 2 * i + 2 }, { L("TYD_HAREKET_TIPI"), b }, { L("HAREKET_ADI"), L("B") } },
            QVariantMap { { L("ID"), 2 * i + 1 }, { L("TYD_HAREKET_TIPI"), QString::number(a) }, { L("HAREKET_ADI"), L("A") } } };
        l << QVariantMap { { L("SERI_NO"), QStringLiteral("K%1").arg(i) }, { L("TUP_STOK_ADI"), L("OKSİJEN") },
            { L("SON_2_HAREKET_JSON"), QString::fromUtf8(KavJson::yaz(h)) } };
    }
    return l;
}

// Type t is followed by t % 20 + 1 in DT.
QList<QVariantMap> turler()
{
    QList<QVariantMap> l;
    // The ring must stay the same as the one in kartlar(). If the two drift apart, cards meant to
    // be good are reported and the count no longer equals bozuk.
    for (qint64 t = 1; t <= 20; ++t)
        l << QVariantMap { { L("ID"), t },
            { L("SONRAKI_ASAMA_JSON"),
                QString::fromUtf8(KavJson::yaz(QVariantMap { { L("DT"),
                    QVariantList { QVariantMap { { L("oncelik"), 1 }, { L("id"), t % 20 + 1 } } } } })) } };
    return l;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, because Qt picks its platform plugin while that object is
    // constructed.
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    const int satirSayisi = Bench::sayiArgumani(argc, argv, 1, 10000);
    const int kartSayisi = Bench::sayiArgumani(argc, argv, 2, 50000);
    QTemporaryDir dir;
    // The file locations are pointed at the temporary directory before the database is created.
    // QTemporaryDir removes its directory when it is destroyed at the end of main.
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    Evet evet;
    // The object lives on main's stack and is handed over by address, so it is unregistered again
    // before main returns.
    KwDialogs::setCevaplayici(&evet);
    bool dogru = true;

    // (a) the screen: the rows taken, priced, drawn
    const QList<QVariantMap> satirlar = kiraSatirlari(satirSayisi);
    const QList<QVariantMap> k = kampanyalar();
    TupKimlikKartiKiraPage sayfa;
    sayfa.resize(1200, 800);
    sayfa.show();
    // Handles the pending show and layout events now, so the first timed round does not pay for
    // opening the window.
    app.processEvents();
    const BllKampanya bll;
    QList<double> bizim, taban;
    QList<double> tabanFiyatlari;
    // Each round starts again from the untouched satirlar list, on the screen and in the floor
    // alike. Discounts therefore do not pile up from round to round, and the last round's prices
    // can be compared.
    for (int tur = 0; tur < 3; ++tur) {
        bizim << Bench::sure([&] {
            sayfa.state().satirlariAl(satirlar);
            // The pricing is a static function that works on the list it is given and has no state
            // object to signal from, so the change signal that redraws the grid is raised by hand
            // on the next line.
            TupKimlikKartiKiraPageState::kampanyaFiyatla(sayfa.state().satirlar, k, bll);
            Q_EMIT sayfa.state().degisti();
        });
        // floor: the evaluators row by row, then a grid of the same columns
        KwCells sutunlar;
        auto cari = std::make_shared<KwCell>(L("Cari Kart"), L("CARI_UNVAN"));
        // Grouping by customer here gives the floor's grid the same grouping work as the screen's.
        cari->groupBy = true;
        sutunlar << cari;
        for (const char *a : { "STOK_ADI", "SERI_NO", "KIRA_GUN_SAYISI", "ODENECEK_GUN_SERI_BAZLI",
                 "ODENECEK_GUN_TOPLAMI_SERI_BAZLI", "BIRIM_FIYAT" })
            sutunlar << std::make_shared<KwCell>(L(a), L(a));
        // The table is built and shown outside the timing; the floor is charged for
        // setDataSource() but not for creating the widget.
        KwAdvancedTable tablo(sutunlar, {});
        tablo.resize(1200, 800);
        tablo.show();
        app.processEvents();
        taban << Bench::sure([&] {
            // The copy shares its data with satirlar until the first write, so the cost of
            // detaching falls inside the timed part, and satirlar itself stays unchanged.
            QList<QVariantMap> l = satirlar;
            const M_CLCARD bos;
            for (const QVariantMap &c : k)
                for (QVariantMap &s : l) {
                    // The price is read again for each campaign, because an earlier campaign may
                    // already have replaced it in this row.
                    const double fiyat = s.value(L("BIRIM_FIYAT")).toDouble();
                    if (!bll.replaceConditions(c.value(L("CONDITION")).toString(), bos, BllKampanya::SatirToplamlari(),
                            QVariantMap { { L("AMOUNT"), s.value(L("KIRA_GUN_SAYISI")).toDouble() } })
                        || !(fiyat > 0))
                        continue;
                    const double r = bll.satirIndirimiHesapla(
                        c.value(L("FORMULA")).toString(), { { L("PRICE"), fiyat }, { L("AMOUNT"), 1 } });
                    // A result up to 100 is a percentage taken off, a larger one a percentage of
                    // the price to charge. With price 40, r = 5 gives 40 - 2 = 38, and r = 120
                    // gives 48.
                    s.insert(L("BIRIM_FIYAT"), Ortak::inputFormatMoney(r > 100 ? fiyat * r / 100 : fiyat - fiyat * r / 100));
                }
            tablo.setDataSource(l);
            // Cleared in each round, so the list ends up with one price per row, in row order,
            // from the last round.
            tabanFiyatlari.clear();
            for (const QVariantMap &s : std::as_const(l))
                tabanFiyatlari << s.value(L("BIRIM_FIYAT")).toDouble();
        });
    }
    // One is added to both sides because qFuzzyCompare() is a relative test and does not work
    // against zero, and the rows with price 0 would meet it there.
    for (int i = 0; i < satirSayisi; ++i)
        if (!qFuzzyCompare(1 + sayfa.state().satirlar.at(i).value(L("BIRIM_FIYAT")).toDouble(), 1 + tabanFiyatlari.at(i)))
            dogru = false;
    // The 400 groups need at least 400 rows; a smaller first argument makes fewer customers and
    // the check reports a mismatch.
    if (sayfa.tablo()->dataSource().size() != satirSayisi || sayfa.tablo()->grupModeli()->rowCount() != 400)
        dogru = false;
    QList<double> doldur;
    for (int i = 0; i < 20; ++i) {
        // Even rounds fill and odd rounds empty, so each call finds values to change. The p95 of
        // "fill all" covers both directions.
        const bool bosalt = i % 2 == 1;
        doldur << Bench::sure([&] {
            QCoro::waitFor(sayfa.state().tumunuDoldurBosal(bosalt));
        });
        // The last row stands for the whole list: after a fill its payable days equal the row's
        // total, after emptying they are 0. It is fetched again in each round, after the call has
        // changed the list.
        const QVariantMap &s = sayfa.state().satirlar.at(satirSayisi - 1);
        if (s.value(L("ODENECEK_GUN_SERI_BAZLI")).toDouble()
            != (bosalt ? 0.0 : s.value(L("ODENECEK_GUN_TOPLAMI_SERI_BAZLI")).toDouble()))
            dogru = false;
    }

    // (b) the last-state check
    int bozuk = 0;
    const QList<QVariantMap> kl = kartlar(kartSayisi, &bozuk);
    const QList<QVariantMap> tl = turler();
    QList<double> kontrol, kontrolTaban;
    qsizetype raporlanan = 0;
    for (int tur = 0; tur < 5; ++tur) {
        // The count is kept from the last round and compared with bozuk after the loop, outside
        // the timing.
        kontrol << Bench::sure([&] { raporlanan = KontrolRaporlariBack().sonDurumKontrol(kl, tl).size(); });
        kontrolTaban << Bench::sure([&] {
            QSet<qint64> izinli;
            for (qint64 t = 1; t <= 20; ++t)
                izinli.insert(t);
            qsizetype n = 0;
            for (const QVariantMap &c : kl) {
                // The whole movement text is decoded but just the first entry, the newer movement,
                // is looked up. That is enough to find the broken cards, since 999 is not among
                // the types 1 to 20.
                const QVariantList h = KavJson::parse(c.value(L("SON_2_HAREKET_JSON")).toString().toUtf8()).toList();
                n += izinli.contains(h.value(0).toMap().value(L("TYD_HAREKET_TIPI")).toLongLong()) ? 0 : 1;
            }
            if (n != bozuk)
                dogru = false;
        });
    }
    if (raporlanan != bozuk)
        dogru = false;

    const double a = Bench::medyan(bizim), at = Bench::medyan(taban), d = Bench::p95(doldur);
    const double b = Bench::medyan(kontrol), bt = Bench::medyan(kontrolTaban);
    std::printf("%d rental rows of 400 customers, 5 campaigns; %d cards, %d of them broken\n", satirSayisi, kartSayisi,
        bozuk);
    std::printf("take, price and draw: median %.1f ms; floor (evaluators and grid): median %.1f ms (%.2fx)\n", a, at,
        a / at);
    std::printf("fill all: median %.1f ms, p95 %.1f ms\n", Bench::medyan(doldur), d);
    std::printf("last-state check: median %.1f ms; floor (decode and set lookup): median %.1f ms (%.2fx)\n", b, bt,
        b / bt);
    std::printf("goal rentals within 1.5x the floor: %s\n", a <= 1.5 * at ? "met" : "missed");
    std::printf("goal fill all p95 < 200 ms: %s\n", d < 200 ? "met" : "missed");
    std::printf("goal last-state check within 2x the floor: %s\n", b <= 2 * bt ? "met" : "missed");
    std::printf("results checked: %s\n", dogru ? "yes" : "NO");
    KwDialogs::setCevaplayici(nullptr);
    // The exit code depends on the correctness checks alone; a missed goal is printed but does not
    // fail the run.
    return dogru ? 0 : 1;
}
