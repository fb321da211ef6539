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

namespace {
constexpr int satirSayisi = 100000;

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
        m.insert(anahtar[0], QStringLiteral("Müşteri %1").arg((r * 7919) % satirSayisi));
        m.insert(anahtar[1], QStringLiteral("Şube %1").arg(r % 1000));
        m.insert(anahtar[2], QStringLiteral("Açıklama satırı %1").arg(r));
        m.insert(anahtar[3], QStringLiteral("P%1").arg(r % 37));
        for (int i = 0; i < 4; ++i)
            m.insert(anahtar[4 + i], ((r * 31 + i * 17) % 100000) / 4.0);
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
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));

    const double rssBas = rssMiB();
    const QList<QVariantMap> rows = satirlar();
    const double rssSatir = rssMiB();

    QWidget pencere;
    pencere.resize(1400, 800);
    auto *grid = new KwAdvancedTable(sutunlar(), {}, &pencere);
    grid->resize(1400, 800);
    pencere.show();
    app.processEvents();
    const double rssIzgara = rssMiB();

    // Handing the rows over: model reset, filter, widths (one content-sized column).
    const double dolum = Bench::sure([&] {
        grid->setDataSource(rows);
        app.processEvents();
    });
    const double dolumTaban = Bench::sure([&] {
        qsizetype enUzun = 0;
        for (const QVariantMap &r : rows)
            enUzun = std::max(enUzun, r.value(QStringLiteral("M0")).toString().size());
        if (enUzun < 0)
            std::puts("");
    });
    const double rssDolu = rssMiB();

    const AramaKelime kelime { QStringLiteral("M2"), QStringLiteral("satırı 4242"), QStringLiteral("Metin 2") };
    const double arama = Bench::sure([&] {
        grid->aramaKelimesiEkle(kelime);
        app.processEvents();
    });
    const double aramaTaban = Bench::sure([&] {
        const QString k = kelime.kelime.toLower();
        QList<int> kalan;
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i).value(QStringLiteral("M2")).toString().toLower().contains(k))
                kalan.append(i);
        if (kalan.isEmpty())
            std::puts("no match");
    });
    const qsizetype bulunan = grid->state().gosterilenler().size();
    grid->aramaKelimesiSil(kelime);

    const double siralama = Bench::sure([&] {
        grid->setTBSort(QStringLiteral("T1"));
        app.processEvents();
    });
    QList<QVariantMap> kopya = rows;
    const double siralamaTaban = Bench::sure([&] {
        std::sort(kopya.begin(), kopya.end(), [](const QVariantMap &a, const QVariantMap &b) {
            return a.value(QStringLiteral("T1")).toDouble() > b.value(QStringLiteral("T1")).toDouble();
        });
    });
    kopya.clear();

    const double gruplama = Bench::sure([&] {
        grid->grubaBirakildi(QStringLiteral("M1"));
        app.processEvents();
    });
    const double gruplamaTaban = Bench::sure([&] {
        QHash<QString, int> yer;
        QList<QList<int>> gruplar;
        const QList<QVariantMap> &l = grid->dataSource();
        for (int i = 0; i < l.size(); ++i) {
            const QString k = l.at(i).value(QStringLiteral("M1")).toString();
            auto it = yer.constFind(k);
            if (it == yer.constEnd()) {
                it = yer.insert(k, int(gruplar.size()));
                gruplar.append(QList<int>());
            }
            gruplar[*it].append(i);
        }
        if (gruplar.isEmpty())
            std::puts("no groups");
    });
    const int grupSayisi = grid->grupModeli()->rowCount();
    const double rssSon = rssMiB();

    std::printf("rows %d x 12 columns (4 texts, 4 money, 4 dates)\n", satirSayisi);
    satirYaz("fill", dolum, dolumTaban);
    satirYaz("search one word", arama, aramaTaban);
    satirYaz("sort one column", siralama, siralamaTaban);
    satirYaz("group by one column", gruplama, gruplamaTaban);
    std::printf("search matched %lld rows; %d groups\n", (long long)bulunan, grupSayisi);
    std::printf("memory: rows %.1f MiB; grid before rows %.1f MiB; grid over rows after fill %.1f MiB, after grouping "
                "%.1f MiB; peak %.1f MiB\n",
        rssSatir - rssBas, rssIzgara - rssSatir, rssDolu - rssIzgara, rssSon - rssIzgara, Bench::tepeBellekMiB());
    std::printf("goal: each step < 300 ms and within 3x of its floor; model < 200 MB\n");
    return 0;
}
