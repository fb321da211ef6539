// Local item search over 100,000 items (the size is the first argument) with Turkish names
// and codes and two units each: stokAra for 20 texts, common ones, rare ones and ones with
// no hit, against the floor, one bare query doing the same folded matching over name, second
// name, code and barcode with the same order and page. Each text's rows must be the floor's.
#include "BenchOrtak.h"
#include "BllViewStokKarti.h"
#include "DosyaKonumlari.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "Ortak.h"
#include "Static.h"
#include "StokKatalogu.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>

namespace {
int stokSayisi = 100000;
constexpr int tekrar = 15;

// The same folded matching as the search, written out: any of the four columns holds the text.
QString tabanSql()
{
    return QStringLiteral("select * from VW_ITEMS where (TR_ICERIR(NAME, ?) OR TR_ICERIR(NAME2, ?) OR TR_ICERIR(CODE, ?) "
                          "OR ICERIR(UNIT_BARCODE, ?)) ORDER BY CODE LIMIT 100");
}

struct Dagilim
{
    double medyan;
    double p95;
};

Dagilim dagilim(QList<double> l)
{
    return { Bench::medyan(l), Bench::p95(l) };
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    stokSayisi = Bench::sayiArgumani(argc, argv, 1, 100000);
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    BllViewStokKarti view;
    view.createStokKartiView(true);
    const double yukleme = Bench::sure([] { StokKatalogu::stokKataloguYap(stokSayisi); });
    Bench::Sonuc sonuc;

    // common words, rare codes and barcodes, typos and texts nothing holds
    const QStringList aramalar { "çikolata", "ülker", "şeker", "peynir", "1 kg", "tam yağlı", "zeytin", "ıhlamur",
        "stk.00012", "mlz.0004711", "gd.0000888", "kayısılı gofret", "çikolta", "fındık ezmesi vişneli",
        QStringLiteral("869%1").arg(QLatin1String("00000")).left(7), "tm.0099", "xyzzy", "qwq ürün", "çğçğç" };
    QStringList tum = aramalar;
    tum << QStringLiteral("8690000012");
    const QVariantMap secenekler = KavLocalStorage().getAramaParametreleri();

    // Warm the page cache once.
    view.stokAra(QStringLiteral("x"), QString(), {}, -1, secenekler);

    std::printf("%d items, 2 units each (filled in %.0f ms); %d runs per text; stokAra with the stored options\n",
        stokSayisi, yukleme, tekrar);
    std::printf("%-24s %6s %10s %10s %10s %10s %7s\n", "text", "rows", "median ms", "p95 ms", "floor med", "floor p95",
                "ratio");
    QList<double> hepsi, hepsiTaban;
    double enKotuP95 = 0, enKotuOran = 0;
    int azSonuclu = 0, sonucsuz = 0;
    for (const QString &a : tum) {
        QList<double> sureler, tabanlar;
        QList<QVariantMap> bulunan, tabanBulunan;
        for (int i = 0; i < tekrar; ++i) {
            sureler << Bench::sure([&] { bulunan = view.stokAra(a, QString(), {}, -1, secenekler); });
            tabanlar << Bench::sure([&] {
                const QString k = Ortak::trLowerCase(a);
                QSqlQuery q = KavSql::calistir(veritabani(), tabanSql(), QVariantList { k, k, k, a });
                tabanBulunan = KavSql::satirlar(q);
            });
        }
        // the rows of the search, counted without the page: rare texts are what the index is for
        QSqlQuery say = KavSql::calistir(veritabani(), tabanSql().replace(QStringLiteral("select *"), QStringLiteral("select count(*)")).remove(QStringLiteral(" ORDER BY CODE LIMIT 100")),
            QVariantList { Ortak::trLowerCase(a), Ortak::trLowerCase(a), Ortak::trLowerCase(a), a });
        say.next();
        const int tumSonuc = say.value(0).toInt();
        azSonuclu += tumSonuc < 100 ? 1 : 0;
        sonucsuz += tumSonuc == 0 ? 1 : 0;
        sonuc.denetle(bulunan == tabanBulunan, QStringLiteral("rows of \"%1\" as the floor's").arg(a));
        hepsi += sureler;
        hepsiTaban += tabanlar;
        const Dagilim d = dagilim(sureler);
        const Dagilim t = dagilim(tabanlar);
        enKotuP95 = std::max(enKotuP95, d.p95);
        enKotuOran = std::max(enKotuOran, d.medyan / t.medyan);
        std::printf("%-24s %6d %10.2f %10.2f %10.2f %10.2f %7.2f  (%d rows in all)\n", qPrintable(a), int(bulunan.size()),
            d.medyan, d.p95, t.medyan, t.p95, d.medyan / t.medyan, tumSonuc);
    }
    const Dagilim d = dagilim(hepsi);
    const Dagilim t = dagilim(hepsiTaban);
    std::printf("all searches: median %.2f ms, p95 %.2f ms; floor median %.2f ms, p95 %.2f ms\n", d.medyan, d.p95,
        t.medyan, t.p95);
    std::printf("%d texts with fewer than 100 rows, %d with none\n", azSonuclu, sonucsuz);
    sonuc.denetle(azSonuclu >= 8 && sonucsuz >= 3, QStringLiteral("the texts include 8 rare ones and 3 with no hit"));
    const double hedefP95 = stokSayisi <= 100000 ? 20 : 50;
    sonuc.hedef(enKotuP95 < hedefP95, QStringLiteral("worst p95 %1 ms (< %2 ms at %3 items)").arg(enKotuP95, 0, 'f', 2).arg(hedefP95).arg(stokSayisi));
    sonuc.hedef(enKotuOran <= 2.0, QStringLiteral("worst median ratio to the floor %1 (<= 2.00)").arg(enKotuOran, 0, 'f', 2));
    return sonuc.cikis();
}
