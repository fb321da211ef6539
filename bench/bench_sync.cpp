// Push of 2,000 unsent documents of 20 lines each and 2,000 collections to an honest fake ERP
// running as a process of its own, with the state check on. Pushes repeat until nothing is
// left unsent (collections go up a page at a time). A 10 ms timer on the UI thread records
// how late it fires: the longest lateness is the longest stall the user would feel.
// Arguments: documents, lines per document, collections; "mesgul" anywhere among them keeps
// every core busy with a spinning process at nice 0 during the pushes.
#include "BaseRepository.h"
#include "BenchOrtak.h"
#include "BllSiparisBaslik.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "M_COLLECTION_PAYMENT.h"
#include "M_ORDER_FICHE.h"
#include "Static.h"
#include "Sync.h"
#include "TestOrtami.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>
#include <qcoro/qcorotask.h>

namespace {
// Interval of nabiz, and also the part of each gap between two firings that counts as on time: a
// gap of 37 ms is 27 ms late.
constexpr int aralikMs = 10;

// Builds all rows in memory, then writes them with three bulk inserts. Headers and collections go
// through their model classes, lines are plain maps. IS_SYNC is not set here, yet the push loop
// selects on IS_SYNC = 0, so the rows rely on that value being supplied elsewhere.
void veriHazirla(int belgeSayisi, int satirSayisi, int tahsilatSayisi)
{
    QList<QVariantMap> basliklar, satirlar, tahsilatlar;
    for (int i = 0; i < belgeSayisi; ++i) {
        M_ORDER_FICHE b;
        // The key is given here rather than left to the database, because the lines below refer to
        // it through ORDFICHEREF before anything is inserted. Both sides must keep using i + 1.
        b.setDeger(QStringLiteral("PK_ID"), qint64(i + 1));
        // Spreads the documents over types 1, 2 and 3 in turn: i = 0 gives 1, i = 2 gives 3, i = 3
        // gives 1 again.
        b.setDeger(QStringLiteral("M_TYPE"), qint64(1 + i % 3));
        b.setDeger(QStringLiteral("TRCODE"), qint64(8));
        b.setDeger(QStringLiteral("FICHENO"), QStringLiteral("B%1").arg(i));
        b.setDeger(QStringLiteral("NETTOTAL"), 100.0 + i);
        basliklar << b.toJson();
        for (int s = 0; s < satirSayisi; ++s)
            satirlar << QVariantMap { { QStringLiteral("ORDFICHEREF"), qint64(i + 1) }, { QStringLiteral("CLIENTREF"), qint64(7) },
                { QStringLiteral("STOCKREF"), qint64(1000 + s) }, { QStringLiteral("AMOUNT"), 1.0 + s },
                { QStringLiteral("PRICE"), 9.5 } };
    }
    for (int i = 0; i < tahsilatSayisi; ++i) {
        M_COLLECTION_PAYMENT t;
        t.setDeger(QStringLiteral("FICHE_NO"), QStringLiteral("T%1").arg(i));
        t.setDeger(QStringLiteral("M_TYPE"), qint64(1));
        t.setDeger(QStringLiteral("CP_TYPE"), qint64(1));
        t.setDeger(QStringLiteral("TOTAL"), 5.0);
        tahsilatlar << t.toJson();
    }
    BaseRepository(QStringLiteral("M_ORDER_FICHE")).bulkInsert(basliklar);
    BaseRepository(QStringLiteral("M_ORDER_LINE")).bulkInsert(satirlar);
    BaseRepository(QStringLiteral("M_COLLECTION_PAYMENT")).bulkInsert(tahsilatlar);
}

// The query must name its result N and return at least one row, since first() needs a non-empty
// list; a plain count(*) meets that even on an empty table. The table comes from the SQL text, not
// from the repository's name.
int sayi(const QString &sql)
{
    const auto l = BaseRepository(QStringLiteral("M_ORDER_FICHE")).execRawQuerySelect(sql);
    return l->first().value(QStringLiteral("N")).toInt();
}

// The table name is joined into the SQL as it is, so pass fixed names only. A row whose IS_SYNC is
// null is not counted.
int gitmeyen(const QString &tablo)
{
    return sayi(QStringLiteral("select count(*) as N from ") + tablo + QStringLiteral(" where IS_SYNC = 0"));
}
} // namespace

int main(int argc, char **argv)
{
    // QApplication reads its platform settings while it is constructed, so a call that affects
    // drawing has to come before it.
    Bench::ekransizCiz();
    const bool mesgul = Bench::secenek(argc, argv, "mesgul");
    QApplication app(argc, argv);
    const int belgeSayisi = Bench::sayiArgumani(argc, argv, 1, 2000);
    const int satirSayisi = Bench::sayiArgumani(argc, argv, 2, 20);
    const int tahsilatSayisi = Bench::sayiArgumani(argc, argv, 3, 2000);
    Bench::Sonuc sonuc;
    TestOrtami ortam;

    Bench::ServisSureci servis({ QStringLiteral("erp") });
    if (!servis.hazir()) {
        std::printf("the service did not start\n");
        return 2;
    }
    // Sync is constructed without arguments below, so the address, the version and the settings
    // are put in place before the first push.
    KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis.adres() } });
    servisVersiyonu() = QStringLiteral("5.1.0");
    Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), tahsilatSayisi);
    veriHazirla(belgeSayisi, satirSayisi, tahsilatSayisi);
    // Read once veriHazirla has returned and its lists are destroyed. It is printed for
    // comparison; the memory target looks at the peak alone.
    const double bellekBas = Bench::bellekMiB();

    QElapsedTimer saat;
    // Both are milliseconds on saat's clock, shared with the handler by reference. nabiz is
    // declared after them and so is destroyed before them.
    qint64 son = 0, enGec = 0;
    QTimer nabiz;
    nabiz.setInterval(aralikMs);
    QObject::connect(&nabiz, &QTimer::timeout, [&] {
        const qint64 simdi = saat.elapsed();
        // Starting from 0, the maximum ignores early firings. With son = 100 and simdi = 160 the
        // lateness is 60 - 10 = 50 ms, which already misses the target.
        enGec = std::max(enGec, simdi - son - aralikMs);
        // The next gap is measured from the real firing, not the planned one, so one delay is not
        // charged twice.
        son = simdi;
    });

    Sync sync;
    // Held by pointer so that the load can be ended before main returns.
    auto yuk = std::make_unique<Bench::MesgulMakine>(mesgul);
    int gonderim = 0;
    QElapsedTimer toplam;
    toplam.start();
    // Must run before nabiz starts, as the handler reads this clock; son = 0 is its starting
    // point.
    saat.start();
    nabiz.start();
    // Progress is read from the database, not from the push's result. The limit of 100 ends a run
    // in which rows stay unsent, and the checks below then fail. These counts run on the UI thread
    // inside the measured time.
    while ((gitmeyen(QStringLiteral("M_ORDER_FICHE")) > 0 || gitmeyen(QStringLiteral("M_COLLECTION_PAYMENT")) > 0)
        && gonderim < 100) {
        // waitFor runs a nested event loop until the push is done; that loop is what lets nabiz
        // fire, and work that blocks the thread shows up as a late firing.
        QCoro::waitFor(sync.sunucuyaGonder());
        ++gonderim;
    }
    const double sure = toplam.nsecsElapsed() / 1e6;
    const qint64 gonderimGec = enGec;

    // One more push with everything held: the state check over all keys, nothing to send.
    enGec = 0;
    // Without this the time since the last firing of the push loop would count as a stall of the
    // state check.
    son = saat.elapsed();
    QElapsedTimer kontrolSaati;
    kontrolSaati.start();
    // Not added to gonderim, so the printed number of pushes covers the sending loop alone.
    QCoro::waitFor(sync.sunucuyaGonder());
    const double kontrolSuresi = kontrolSaati.nsecsElapsed() / 1e6;
    const qint64 kontrolGec = enGec;
    nabiz.stop();
    yuk.reset();
    const double tepe = Bench::tepeBellekMiB();

    // The service's own counts are compared, independently of the client's IS_SYNC marks. A
    // missing key reads as 0, so an empty answer is caught by the held counts, not by the repeat
    // counts.
    const QVariantMap erp = KavJson::parse(servis.al(QStringLiteral("/bench/sayim"))).toMap();
    const int belgeErp = erp.value(QStringLiteral("belgeler")).toInt();
    const int tahsilatErp = erp.value(QStringLiteral("tahsilatlar")).toInt();

    std::printf("push of %d documents x %d lines and %d collections: %d pushes, %.0f ms\n", belgeSayisi, satirSayisi,
        tahsilatSayisi, gonderim, sure);
    std::printf("held by the service: %d documents, %d collections; posted again: %d documents, %d collections\n",
        belgeErp, tahsilatErp, erp.value(QStringLiteral("tekrarBelge")).toInt(),
        erp.value(QStringLiteral("tekrarTahsilat")).toInt());
    std::printf("push with everything held (state check of %d keys): %.0f ms, longest UI stall %lld ms\n",
        belgeSayisi + tahsilatSayisi, kontrolSuresi, static_cast<long long>(kontrolGec));
    std::printf("client memory: %.1f MiB after the rows were made, peak %.1f MiB\n", bellekBas, tepe);

    sonuc.denetle(belgeErp == belgeSayisi && tahsilatErp == tahsilatSayisi, QStringLiteral("service holds every row"));
    sonuc.denetle(erp.value(QStringLiteral("tekrarBelge")).toInt() == 0 && erp.value(QStringLiteral("tekrarTahsilat")).toInt() == 0,
        QStringLiteral("nothing posted twice"));
    sonuc.denetle(gitmeyen(QStringLiteral("M_ORDER_FICHE")) == 0 && gitmeyen(QStringLiteral("M_COLLECTION_PAYMENT")) == 0,
        QStringLiteral("nothing left unsent"));
    sonuc.denetle(sayi(QStringLiteral("select count(*) as N from M_ORDER_FICHE where IS_SYNC = 1")) == belgeSayisi,
        QStringLiteral("every document marked sent"));
    // The worse of the two phases decides, and exactly 50 ms misses.
    sonuc.hedef(std::max(gonderimGec, kontrolGec) < 50,
        QStringLiteral("longest UI stall %1 ms (< 50 ms)%2")
            .arg(std::max(gonderimGec, kontrolGec))
            .arg(mesgul ? QStringLiteral(", machine busy") : QString()));
    sonuc.hedef(tepe < 400, QStringLiteral("client peak memory %1 MiB (< 400 MiB)").arg(tepe, 0, 'f', 1));
    // Reads the outcome of the checks above, so it has to stay after them.
    sonuc.hedef(sonuc.dogru, QStringLiteral("every document and collection held exactly once"));
    return sonuc.cikis();
}
