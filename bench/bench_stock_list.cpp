// The warehouse stock list over a 100,000-row "/Malzeme/StokDepoDurum" answer (the size is the
// first argument): the list's own state asks, decodes off the UI thread, filters by name and
// fills the list model, against the floor, the bare JSON decode of the same body. A 10 ms timer
// records the UI thread's longest stall meanwhile. The rows shown must be those a plain loop
// over the decoded answer keeps.
#include "BenchOrtak.h"
#include "DepoStokListePageState.h"
#include "DepoStokModeli.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavSqlite.h"
#include "Static.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <qcoro/qcorotask.h>

namespace {

constexpr int tekrar = 7;
const QStringList adlar { "CİVATA", "Somun", "Pul", "Işık", "Çivi", "Şerit", "Güneş", "Öz Yağ", "Ünite", "Kablo" };

QVariantList stoklar(int adet)
{
    // A fixed seed gives the same sequence on each run, so row counts and timings can be compared
    // between runs.
    QRandomGenerator rnd(806);
    QVariantList l;
    l.reserve(adet);
    for (int i = 0; i < adet; ++i)
        l << QVariantMap { { QStringLiteral("CODE"), QStringLiteral("K%1").arg(i, 6, 10, QLatin1Char('0')) },
            { QStringLiteral("NAME"),
                QString(adlar.at(rnd.bounded(adlar.size())) + QStringLiteral(" M%1").arg(rnd.bounded(30))) },
            { QStringLiteral("AMOUNT"), rnd.bounded(1000) / 4.0 },
            { QStringLiteral("UNITSETLINE_NAME"), QStringLiteral("ADET") },
            { QStringLiteral("WAREHOUSE_NAME"), QStringLiteral("Merkez") }, { QStringLiteral("LOGICALREF"), i + 1 } };
    return l;
}

// Counts the rows whose name contains the text anywhere, folding both sides with the page state's
// own kucukHarf so that the same case rule applies. The search text is folded once, before the
// loop.
int elleSay(const QVariantList &satirlar, const QString &metin)
{
    const QString a = DepoStokListePageState::kucukHarf(metin);
    int n = 0;
    for (const QVariant &v : satirlar)
        n += DepoStokListePageState::kucukHarf(v.toMap().value(QStringLiteral("NAME")).toString()).contains(a) ? 1 : 0;
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    const int satirSayisi = Bench::sayiArgumani(argc, argv, 1, 100000);
    QTemporaryDir dir;
    // The temporary directory is put in force before the database is opened, so this order has to
    // stay.
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();

    const QVariantList veri = stoklar(satirSayisi);
    IslemSonucu cevap;
    cevap.Sonuc = 1;
    cevap.SonucJSON = veri;
    // The answer is built once; the service sends this body and the floor parses the same bytes.
    const FakeService::Cevap govde = FakeService::sonuc(cevap);

    // The service runs on a thread of its own, so its work is not counted as our stall.
    QThread servisIsi;
    // The thread must be running before the blocking call below, which waits for its event loop to
    // take the work.
    servisIsi.start();
    FakeService *servis = nullptr;
    {
        // A context object moved to the service thread makes the lambda run there, so FakeService
        // is created on, and belongs to, that thread. The call blocks until it is done, which is
        // why servis can be set by reference and used right after.
        QObject baglam;
        baglam.moveToThread(&servisIsi);
        QMetaObject::invokeMethod(
            &baglam,
            [&] {
                servis = new FakeService;
                servis->isleyici(QStringLiteral("/api/Malzeme/StokDepoDurum"),
                    [govde](const FakeService::Istek &) { return govde; });
            },
            Qt::BlockingQueuedConnection);
    }
    KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis->adres() } });
    Static::baglantiDurumuNotifier().setValue(true);

    Bench::Sonuc sonuc;
    std::printf("%d stock rows, %.1f MiB body; %d runs each\n", satirSayisi, govde.body.size() / 1048576.0, tekrar);

    QList<double> taban;
    for (int i = 0; i < tekrar; ++i)
        taban << Bench::sure([&] { KavJson::parse(govde.body); });

    QElapsedTimer saat;
    saat.start();
    qint64 onceki = 0, enUzun = 0;
    QTimer nabiz;
    nabiz.setInterval(10);
    // Only the delay beyond the 10 ms interval counts: ticks at 200 and 245 ms record a stall of
    // 35 ms.
    QObject::connect(&nabiz, &QTimer::timeout, [&] {
        const qint64 simdi = saat.elapsed();
        enUzun = qMax(enUzun, simdi - onceki - 10);
        onceki = simdi;
    });

    DepoStokListePageState durum;
    DepoStokModeli model;
    // The model is filled in this handler on the UI thread, so a slow fill shows up as a stall.
    QObject::connect(&durum, &DepoStokListePageState::degisti, &model, [&] { model.setSatirlar(durum.satirlar); });
    std::printf("%-10s %7s %10s %10s %7s\n", "filter", "rows", "median ms", "p95 ms", "ratio");
    QList<double> hepsi;
    // The empty text keeps every row. "ışık m1" also matches M10 to M19, so 11 of the 30 suffixes
    // on one name in ten, roughly 3,700 of 100,000 rows.
    for (const QString &metin : { QString(), QStringLiteral("civata"), QStringLiteral("ışık m1") }) {
        durum.aramaMetni = metin;
        QList<double> sureler;
        // Reset before the timer starts, or the first tick would count the time spent on checks
        // and printing as a stall.
        onceki = saat.elapsed();
        nabiz.start();
        // waitFor runs an event loop until the search finishes, and that loop is what lets the
        // timer tick meanwhile.
        for (int i = 0; i < tekrar; ++i)
            sureler << Bench::sure([&] { QCoro::waitFor(durum.stokAra()); });
        nabiz.stop();
        const int beklenen = metin.isEmpty() ? satirSayisi : elleSay(veri, metin);
        sonuc.denetle(model.rowCount() == beklenen && durum.satirlar.size() == beklenen,
            QStringLiteral("rows for \"%1\": %2 of %3").arg(metin).arg(model.rowCount()).arg(beklenen));
        std::printf("%-10s %7d %10.1f %10.1f %7.2f\n", metin.isEmpty() ? "(none)" : qPrintable(metin), model.rowCount(),
            Bench::medyan(sureler), Bench::p95(sureler), Bench::medyan(sureler) / Bench::medyan(taban));
        // The target at the end uses the median of all 21 runs, the three filters together.
        hepsi += sureler;
    }
    // The service is deleted on its own thread, and the call waits for it. This has to come before
    // quit(), since a stopped event loop would never run the delete; wait() then makes sure the
    // thread has ended before the QThread is destroyed.
    QMetaObject::invokeMethod(
        servis, [servis] { delete servis; }, Qt::BlockingQueuedConnection);
    servisIsi.quit();
    servisIsi.wait();

    const double medyan = Bench::medyan(hepsi);
    const double tabanMedyan = Bench::medyan(taban);
    std::printf("floor (bare JSON decode): median %.1f ms, p95 %.1f ms\n", tabanMedyan, Bench::p95(taban));
    sonuc.hedef(medyan <= 2 * tabanMedyan,
        QStringLiteral("median %1 ms within 2x the floor's %2 ms (ratio %3)")
            .arg(medyan, 0, 'f', 1)
            .arg(tabanMedyan, 0, 'f', 1)
            .arg(medyan / tabanMedyan, 0, 'f', 2));
    // The interval is already taken off, so a gap of 110 ms between ticks counts as 100 and misses
    // the target. The figure covers all three filters.
    sonuc.hedef(enUzun < 100, QStringLiteral("longest UI-thread stall %1 ms (< 100 ms)").arg(enUzun));
    return sonuc.cikis();
}
