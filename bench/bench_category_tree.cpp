// The category tree: an answer of 20,000 categories six levels deep, each URUNLER a text of
// 50 product ids, built by the tree page's own tree (the children by PARENT_ID, the badges),
// then a searched answer that lacks half the parents.
// Floor in the same run: the children gathered by PARENT_ID in one hashed pass, one read of
// each URUNLER, and a walk from the top counting the nodes.
// Arguments: categories (20000), runs (20).

#include "BenchOrtak.h"
#include "KategoriAgaci.h"
#include "KavJson.h"
#include "KavMetin.h"

#include <QCoreApplication>
#include <QHash>
#include <QVariantMap>

namespace {

// Levels of 20, 80, 320, 1280, 5120 and the rest; each row's parent is on the level above.
QList<QVariantMap> cevapYap(int adet)
{
    // The five listed levels hold 6,820 rows, so with 20,000 categories the sixth takes the
    // remaining 13,180. A smaller count simply ends on an earlier level.
    const QList<int> katlar { 20, 80, 320, 1280, 5120 };
    QList<QList<qint64>> idler;
    QList<QVariantMap> l;
    l.reserve(adet);
    qint64 id = 1;
    // A level starts only while ids remain, which means the level above was filled completely; the
    // parent lookup below therefore never divides by an empty level.
    for (int k = 0; k < 6 && id <= adet; ++k) {
        const int boy = k < katlar.size() ? katlar.at(k) : adet;
        idler.append(QList<qint64>());
        for (int j = 0; j < boy && id <= adet; ++j, ++id) {
            QStringList urunler;
            // Ids start at the category id times 100: category 7 gets 700 to 749. Fifty per
            // category stays below the step of 100, so no product is shared.
            for (int u = 0; u < 50; ++u)
                urunler << QString::number(id * 100 + u);
            // Parents are dealt out in turn. On the second level j = 23 is category 44, and 23 %
            // 20 = 3 picks the fourth top category, id 4. Top rows get a null parent.
            const QVariant ust = k == 0 ? QVariant() : QVariant(idler.at(k - 1).at(j % idler.at(k - 1).size()));
            l << QVariantMap { { L("ID"), id }, { L("PARENT_ID"), ust },
                { L("ADI"), QStringLiteral("Kategori %1").arg(id) },
                { L("URUNLER"), QString(QLatin1Char('[') + urunler.join(QLatin1Char(',')) + QLatin1Char(']')) } };
            idler.last() << id;
        }
    }
    return l;
}

// Counts the nodes at and below this level by recursion and adds their badges to *urunler. The sum
// is never reset here, so the caller must start it at 0.
qsizetype dugumSay(const QList<KategoriDugumu> &l, qint64 *urunler)
{
    qsizetype n = l.size();
    for (const KategoriDugumu &d : l) {
        *urunler += d.urunSayisi;
        n += dugumSay(d.cocuklar, urunler);
    }
    return n;
}

// The totals the page's tree has to reproduce: reachable nodes and the products on them.
struct Taban
{
    qsizetype dugum = 0;
    qint64 urun = 0;
};

Taban taban(const QList<QVariantMap> &satirlar)
{
    const QString idAdi = L("ID"), ustAdi = L("PARENT_ID"), urunAdi = L("URUNLER");
    // Children are filed under their parent's id without asking whether that parent exists. Rows
    // under a missing parent are simply never reached by the walk from the top, and neither is
    // anything below them.
    QHash<qint64, QList<int>> cocuklar;
    cocuklar.reserve(satirlar.size());
    QList<int> kokler;
    QList<qsizetype> sayilar(satirlar.size());
    for (int i = 0; i < satirlar.size(); ++i) {
        const QVariantMap &m = satirlar.at(i);
        const QVariant ust = m.value(ustAdi);
        if (ust.isNull())
            kokler << i;
        else
            cocuklar[ust.toLongLong()] << i;
        // The product list is parsed for each row, reachable or not, so the floor reads each text
        // exactly once.
        sayilar[i] = KavJson::parse(m.value(urunAdi).toString().toUtf8()).toList().size();
    }
    Taban t;
    QList<int> yigin = kokler;
    while (!yigin.isEmpty()) {
        const int i = yigin.takeLast();
        ++t.dugum;
        t.urun += sayilar.at(i);
        // value() yields an empty list for a leaf and adds no entry to the hash, as the []
        // operator would.
        yigin += cocuklar.value(satirlar.at(i).value(idAdi).toLongLong());
    }
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int adet = Bench::sayiArgumani(argc, argv, 1, 20000);
    const int tekrar = Bench::sayiArgumani(argc, argv, 2, 20);
    Bench::Sonuc sonuc;
    const QList<QVariantMap> tam = cevapYap(adet);
    // The searched answer: every second row of the upper five levels is left out.
    QList<QVariantMap> aranan;
    // Ids up to this one belong to the upper five levels; the bottom level is kept whole.
    const qint64 sonUst = qMin<qint64>(adet, 20 + 80 + 320 + 1280 + 5120);
    for (const QVariantMap &m : tam) {
        const qint64 id = m.value(L("ID")).toLongLong();
        // With 20,000 categories 3,410 upper rows and all 13,180 bottom rows stay, 16,590 in
        // total. Odd rows have odd parents in this numbering, so the kept upper rows all remain
        // reachable, but only half of the bottom ones do: 10,000 nodes.
        if (id > sonUst || id % 2 == 1)
            aranan << m;
    }
    const Taban beklenenTam = taban(tam), beklenenAranan = taban(aranan);
    sonuc.denetle(beklenenTam.dugum == adet, L("the floor reaches every category of the full answer"));

    KategoriAgaci durum;
    QList<double> tamSure, arananSure, tamTaban, arananTaban;
    for (int i = 0; i < tekrar; ++i) {
        // One KategoriAgaci takes the full and the searched answer in turn, so the counts would
        // also reveal nodes left over from the previous answer. The checks stay outside the timed
        // calls.
        tamSure << Bench::sure([&] { durum.satirlariAl(tam); });
        qint64 urun = 0;
        sonuc.denetle(dugumSay(durum.agac(), &urun) == beklenenTam.dugum, L("nodes of the full tree"));
        sonuc.denetle(urun == beklenenTam.urun, L("badges of the full tree"));
        // The cast comes before the multiplication, so a large category count given as an argument
        // does not overflow int.
        sonuc.denetle(urun == qint64(adet) * 50, L("50 products each"));
        sonuc.denetle(!durum.bicimHatasi(), L("no format error"));
        arananSure << Bench::sure([&] { durum.satirlariAl(aranan); });
        urun = 0;
        sonuc.denetle(dugumSay(durum.agac(), &urun) == beklenenAranan.dugum, L("nodes of the searched tree"));
        sonuc.denetle(urun == beklenenAranan.urun, L("badges of the searched tree"));
        Taban t;
        // The floor is timed within the same round as the tree, so a slow spell of the machine
        // tends to affect both.
        tamTaban << Bench::sure([&] { t = taban(tam); });
        sonuc.denetle(t.dugum == beklenenTam.dugum, L("floor nodes"));
        arananTaban << Bench::sure([&] { t = taban(aranan); });
        sonuc.denetle(t.dugum == beklenenAranan.dugum, L("floor nodes, searched"));
    }

    std::printf("%d categories, six levels, 50 products each; searched answer %lld rows, %lld reachable; %d runs\n",
        adet, static_cast<long long>(aranan.size()), static_cast<long long>(beklenenAranan.dugum), tekrar);
    std::printf("results checked: %s\n", sonuc.dogru ? "yes" : "NO");
    const auto satir = [&](const char *ad, const QList<double> &s, const QList<double> &t) {
        const double p = Bench::p95(s), pt = Bench::p95(t);
        // A floor time of 0 prints the ratio 0 instead of dividing by zero; the goal below
        // compares the times themselves and needs no division.
        std::printf("%s: median %.2f ms, p95 %.2f ms; floor: median %.2f ms, p95 %.2f ms; ratio %.2f\n", ad,
            Bench::medyan(s), p, Bench::medyan(t), pt, pt > 0 ? p / pt : 0.0);
        sonuc.hedef(p < 150, QStringLiteral("%1: p95 %2 ms < 150 ms").arg(QString::fromLatin1(ad)).arg(p, 0, 'f', 2));
        sonuc.hedef(p <= 2 * pt,
            QStringLiteral("%1: within 2x the floor (%2)")
                .arg(QString::fromLatin1(ad))
                .arg(pt > 0 ? p / pt : 0.0, 0, 'f', 2));
    };
    satir("full tree with badges", tamSure, tamTaban);
    satir("searched answer, half the parents missing", arananSure, arananTaban);
    return sonuc.cikis();
}
