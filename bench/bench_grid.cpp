// The data grid over 100,000 rows of 12 columns (texts, money, dates): handing the rows
// over, one search word, one sort and one grouping, each against its floor, a plain
// linear scan or std::sort over the same rows.
#include "BenchOrtak.h"
#include "DosyaKonumlari.h"
#include "KwAdvancedTable.h"

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <numeric>

namespace {
// Builds rows by arithmetic, puts a grid in a shown window and runs fill, search, money sort, text
// sort and grouping on it in every pass, each followed by a plain floor over the same list. Events
// are processed inside each timed grid step, so work the grid leaves to the event loop is counted
// too. What the grid shows is checked against the floor or for order, outside the timing. A pass
// ends by replacing the grouped grid, and resident memory is sampled along the way for the memory
// limit.
int satirSayisi = 100000;

// Resident memory from the kernel's status text, which gives it in kB: 204800 kB comes back as
// 200. The result is -1 where the file cannot be opened or has no such line.
double rssMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &s : f.readAll().split('\n'))
        if (s.startsWith("VmRSS:"))
            return s.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// The keys M0-M3, T0-T3 and D0-D3 must match those satirlar writes into each row.
KwCells sutunlar()
{
    KwCells c;
    for (int i = 0; i < 4; ++i)
        c << std::make_shared<KwCell>(QStringLiteral("Metin %1").arg(i), QStringLiteral("M%1").arg(i));
    for (int i = 0; i < 4; ++i)
        c << std::make_shared<KwCell>(
            QStringLiteral("Tutar %1").arg(i), QStringLiteral("T%1").arg(i), EnmCellType::money);
    for (int i = 0; i < 4; ++i)
        c << std::make_shared<KwCell>(
            QStringLiteral("Tarih %1").arg(i), QStringLiteral("D%1").arg(i), EnmCellType::dateTime);
    c[0]->autoWidth = true; // one column sized by its content reads every row
    return c;
}

QList<QVariantMap> satirlar()
{
    QStringList anahtar;
    for (const char *k : { "M0", "M1", "M2", "M3", "T0", "T1", "T2", "T3", "D0", "D1", "D2", "D3" })
        anahtar << QString::fromLatin1(k);
    const QDateTime bas(QDate(2024, 1, 1), QTime(8, 0));
    QList<QVariantMap> l;
    l.reserve(satirSayisi);
    for (int r = 0; r < satirSayisi; ++r) {
        QVariantMap m;
        // 7919 is prime and does not divide 100,000, so at that size each number occurs once and
        // out of order: row 1 gets 7919, row 13 gets 102947 % 100000 = 2947. The text sort
        // therefore has real work to do.
        m.insert(anahtar[0], QStringLiteral("Müşteri %1").arg((r * 7919) % satirSayisi));
        // At most 1,000 different values, 100 rows each at the default size; this is the column
        // grouped later.
        m.insert(anahtar[1], QStringLiteral("Şube %1").arg(r % 1000));
        m.insert(anahtar[2], QStringLiteral("Açıklama satırı %1").arg(r));
        m.insert(anahtar[3], QStringLiteral("P%1").arg(r % 37));
        // Money in quarter steps, which a double holds exactly: T1 of row 0 is 17 / 4 = 4.25, of
        // row 1 it is 48 / 4 = 12.
        for (int i = 0; i < 4; ++i)
            m.insert(anahtar[4 + i], ((r * 31 + i * 17) % 100000) / 4.0);
        // Dates are stored as ISO text, one minute further per row and one hour further per
        // column.
        for (int i = 0; i < 4; ++i)
            m.insert(anahtar[8 + i], bas.addSecs(qint64(r) * 60 + i * 3600).toString(Qt::ISODate));
        l.append(std::move(m));
    }
    return l;
}

void satirYaz(const char *ad, double ms, double taban)
{
    std::printf("%-22s %8.1f ms   floor %8.1f ms   ratio %5.2f\n", ad, ms, taban, taban > 0 ? ms / taban : 0.0);
}

// A floor sort: each row's key read once, the order found over the keys, the rows put in it.
template <typename K, typename Al>
QList<QVariantMap> tabanSirala(const QList<QVariantMap> &rows, Al al)
{
    std::vector<K> anahtar;
    anahtar.reserve(rows.size());
    for (const QVariantMap &r : rows)
        anahtar.push_back(al(r));
    std::vector<int> sira(rows.size());
    std::iota(sira.begin(), sira.end(), 0);
    // Sorting indexes moves ints instead of maps, and the stable sort leaves rows with equal keys
    // in their first order.
    std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) { return anahtar[a] < anahtar[b]; });
    QList<QVariantMap> l;
    l.reserve(rows.size());
    for (int i : sira)
        l.append(rows.at(i));
    return l;
}

constexpr int tekrar = 5;
} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    // Must be set before satirlar runs, which sizes the list and its values by it.
    satirSayisi = Bench::sayiArgumani(argc, argv, 1, 100000);
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    Bench::Sonuc sonuc;

    const double rssBas = rssMiB();
    const QList<QVariantMap> rows = satirlar();
    const double rssSatir = rssMiB();

    QWidget pencere;
    pencere.resize(1400, 800);
    // The window owns the grid as its child, so the last one needs no delete of its own.
    auto *grid = new KwAdvancedTable(sutunlar(), {}, &pencere);
    grid->resize(1400, 800);
    pencere.show();
    app.processEvents();
    const double rssIzgara = rssMiB();

    // Each step runs five times from the same starting rows; the median is reported.
    QList<double> dolum, dolumTaban, arama, aramaTaban, sayiSira, sayiTaban, metinSira, metinTaban, grup, grupTaban;
    // Matches row numbers that begin with 4242: at 100,000 rows these are 4242 and 42420 to 42429,
    // 11 rows. The check below wants at least one match, so the bench needs 4,243 rows or more.
    const AramaKelime kelime { QStringLiteral("M2"), QStringLiteral("satırı 4242"), QStringLiteral("Metin 2") };
    qsizetype bulunan = 0, tabanBulunan = 0;
    int grupSayisi = 0, tabanGrup = 0;
    bool sayiArtan = true, sayiAzalan = true, metinArtan = true, metinAzalan = true;
    double rssDolu = 0;
    for (int t = 0; t < tekrar; ++t) {
        // Handing the rows over: model reset, filter, widths (one content-sized column).
        dolum << Bench::sure([&] {
            grid->setDataSource(rows);
            app.processEvents();
        });
        // The floor reads one text per row for the longest, the least a content-sized column has
        // to do.
        dolumTaban << Bench::sure([&] {
            qsizetype enUzun = 0;
            for (const QVariantMap &r : rows)
                enUzun = std::max(enUzun, r.value(QStringLiteral("M0")).toString().size());
            // A length is never negative, so nothing is printed; using the result keeps the loop
            // from being optimised away. The isEmpty tests after the floor sorts do the same.
            if (enUzun < 0)
                std::puts("");
        });
        // Overwritten in each pass, so the figure reported is that of the last fill.
        rssDolu = rssMiB();

        arama << Bench::sure([&] {
            grid->aramaKelimesiEkle(kelime);
            app.processEvents();
        });
        aramaTaban << Bench::sure([&] {
            const QString k = kelime.kelime.toLower();
            QList<int> kalan;
            for (int i = 0; i < rows.size(); ++i)
                if (rows.at(i).value(QStringLiteral("M2")).toString().toLower().contains(k))
                    kalan.append(i);
            tabanBulunan = kalan.size();
        });
        // Read before the word is taken out again, while the filter still holds.
        bulunan = grid->state().gosterilenler().size();
        grid->aramaKelimesiSil(kelime);
        app.processEvents();

        // Back to the unsorted rows outside the timing, so that a sort never starts from an
        // earlier step's order.
        grid->setDataSource(rows);
        app.processEvents();
        sayiSira << Bench::sure([&] {
            grid->setTBSort(QStringLiteral("T1"));
            app.processEvents();
        });
        sayiTaban << Bench::sure([&] {
            const auto l = tabanSirala<double>(rows, [](const QVariantMap &r) { return r.value(QStringLiteral("T1")).toDouble(); });
            if (l.isEmpty())
                std::puts("");
        });
        const QList<QVariantMap> &s1 = grid->dataSource();
        for (int i = 1; i < s1.size(); ++i) {
            const double a = s1.at(i - 1).value(QStringLiteral("T1")).toDouble(), b = s1.at(i).value(QStringLiteral("T1")).toDouble();
            // The flags are kept across all passes: either direction is accepted, but every pass
            // must have sorted the same way.
            sayiArtan = sayiArtan && a <= b;
            sayiAzalan = sayiAzalan && a >= b;
        }

        grid->setDataSource(rows);
        app.processEvents();
        metinSira << Bench::sure([&] {
            grid->setTBSort(QStringLiteral("M0"));
            app.processEvents();
        });
        metinTaban << Bench::sure([&] {
            const auto l = tabanSirala<QString>(rows, [](const QVariantMap &r) { return r.value(QStringLiteral("M0")).toString(); });
            if (l.isEmpty())
                std::puts("");
        });
        const QList<QVariantMap> &s2 = grid->dataSource();
        for (int i = 1; i < s2.size(); ++i) {
            // QString::compare goes by code units, the same order as the floor's operator<, so
            // "Müşteri 10" comes before "Müşteri 2".
            const int k = s2.at(i - 1).value(QStringLiteral("M0")).toString().compare(s2.at(i).value(QStringLiteral("M0")).toString());
            metinArtan = metinArtan && k <= 0;
            metinAzalan = metinAzalan && k >= 0;
        }

        grid->setDataSource(rows);
        app.processEvents();
        grup << Bench::sure([&] {
            grid->grubaBirakildi(QStringLiteral("M1"));
            app.processEvents();
        });
        grupTaban << Bench::sure([&] {
            // yer maps a key to its group's place in gruplar, in order of first appearance: rows 0
            // and 1000 are both "Şube 0" and land in group 0.
            QHash<QString, int> yer;
            QList<QList<int>> gruplar;
            for (int i = 0; i < rows.size(); ++i) {
                const QString k = rows.at(i).value(QStringLiteral("M1")).toString();
                auto it = yer.constFind(k);
                if (it == yer.constEnd()) {
                    it = yer.insert(k, int(gruplar.size()));
                    gruplar.append(QList<int>());
                }
                gruplar[*it].append(i);
            }
            tabanGrup = int(gruplar.size());
        });
        grupSayisi = grid->grupModeli()->rowCount();
        // a grid of its own for the next run: this one stays grouped
        delete grid;
        grid = new KwAdvancedTable(sutunlar(), {}, &pencere);
        grid->resize(1400, 800);
        // A child added to a window already on screen stays hidden until it is shown itself.
        grid->show();
        app.processEvents();
    }
    // Taken with a new, empty grid in the window, after the last filled one was deleted.
    const double rssSon = rssMiB();

    std::printf("rows %d x 12 columns (4 texts, 4 money, 4 dates); median of %d runs\n", satirSayisi, tekrar);
    const struct
    {
        const char *ad;
        double ms, taban;
    } adimlar[] = { { "fill", Bench::medyan(dolum), Bench::medyan(dolumTaban) },
        { "search one word", Bench::medyan(arama), Bench::medyan(aramaTaban) },
        { "sort money column", Bench::medyan(sayiSira), Bench::medyan(sayiTaban) },
        { "sort text column", Bench::medyan(metinSira), Bench::medyan(metinTaban) },
        { "group by one column", Bench::medyan(grup), Bench::medyan(grupTaban) } };
    for (const auto &a : adimlar) {
        satirYaz(a.ad, a.ms, a.taban);
        // Both limits must hold: a step of 40 ms over a floor of 10 ms misses its target although
        // it is far below 300 ms.
        sonuc.hedef(a.ms < 300 && a.ms <= 3 * a.taban,
            QStringLiteral("%1: %2 ms (< 300 ms, within 3x of floor %3 ms)").arg(QLatin1String(a.ad)).arg(a.ms, 0, 'f', 1).arg(a.taban, 0, 'f', 1));
    }
    std::printf("search matched %lld rows (floor %lld); %d groups (floor %d)\n", (long long)bulunan, (long long)tabanBulunan,
        grupSayisi, tabanGrup);
    // The list of rows was built before rssIzgara was read, so its own memory is not part of this
    // difference.
    const double model = rssDolu - rssIzgara;
    std::printf("memory: rows %.1f MiB; grid before rows %.1f MiB; grid over rows after fill %.1f MiB, at the end "
                "%.1f MiB; peak %.1f MiB\n",
        rssSatir - rssBas, rssIzgara - rssSatir, model, rssSon - rssIzgara, Bench::tepeBellekMiB());
    sonuc.hedef(model < 200, QStringLiteral("model %1 MiB (< 200 MB)").arg(model, 0, 'f', 1));
    sonuc.denetle(bulunan == tabanBulunan && bulunan > 0, QStringLiteral("search rows"));
    sonuc.denetle(grupSayisi == tabanGrup, QStringLiteral("group count"));
    sonuc.denetle((sayiArtan || sayiAzalan) && (metinArtan || metinAzalan), QStringLiteral("sorted rows"));
    return sonuc.cikis();
}
