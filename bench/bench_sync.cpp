// Push of 2,000 unsent documents of 20 lines each and 2,000 collections to a fake service
// running on a thread of its own, with the state check on. Pushes repeat until nothing is
// left unsent (collections go up a page at a time). A 10 ms timer on the UI thread records
// how late it fires: the longest lateness is the longest stall the user would feel.
#include "BaseRepository.h"
#include "BenchOrtak.h"
#include "BllSiparisBaslik.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "M_COLLECTION_PAYMENT.h"
#include "M_ORDER_FICHE.h"
#include "SahteErp.h"
#include "Static.h"
#include "Sync.h"
#include "TestOrtami.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

namespace {
constexpr int belgeSayisi = 2000;
constexpr int satirSayisi = 20;
constexpr int tahsilatSayisi = 2000;
constexpr int aralikMs = 10;

void veriHazirla()
{
    QList<QVariantMap> basliklar, satirlar, tahsilatlar;
    for (int i = 0; i < belgeSayisi; ++i) {
        M_ORDER_FICHE b;
        b.setDeger(QStringLiteral("PK_ID"), qint64(i + 1));
        b.setDeger(QStringLiteral("M_TYPE"), qint64(1 + i % 3));
        b.setDeger(QStringLiteral("TRCODE"), qint64(8));
        b.setDeger(QStringLiteral("FICHENO"), QStringLiteral("B%1").arg(i));
        b.setDeger(QStringLiteral("NETTOTAL"), 100.0 + i);
        basliklar << b.toJson();
        for (int s = 0; s < satirSayisi; ++s)
            satirlar << QVariantMap { { QStringLiteral("ORDFICHEREF"), qint64(i + 1) }, { QStringLiteral("CLIENTREF"), qint64(7) },
                { QStringLiteral("STOCKREF"), qint64(1000 + s) }, { QStringLiteral("AMOUNT"), 1.0 + s },
                { QStringLiteral("PRICE"), 9.5 }, { QStringLiteral("LOGICALREF"), qint64(0) } };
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

int gitmeyen(const QString &tablo)
{
    const auto l = BaseRepository(tablo).execRawQuerySelect(
        QStringLiteral("select count(*) as N from ") + tablo + QStringLiteral(" where IS_SYNC = 0"));
    return l->first().value(QStringLiteral("N")).toInt();
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    TestOrtami ortam;

    QThread sunucuIsi;
    sunucuIsi.start();
    QObject yer;
    yer.moveToThread(&sunucuIsi);
    FakeService *servis = nullptr;
    SahteErp *erp = nullptr;
    QMetaObject::invokeMethod(&yer, [&] {
        servis = new FakeService;
        erp = new SahteErp(*servis);
    }, Qt::BlockingQueuedConnection);

    KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis->adres() } });
    servisVersiyonu() = QStringLiteral("5.1.0");
    veriHazirla();
    // BENCH_SATIR_INDEKSI=1: with an index on the lines' header key, to show what the
    // per-document line reads of the upload cost without one.
    if (qEnvironmentVariableIsSet("BENCH_SATIR_INDEKSI"))
        BaseRepository(QStringLiteral("M_ORDER_LINE"))
            .execRawQuery(QStringLiteral("create index if not exists IX_BENCH_ORDFICHEREF on M_ORDER_LINE (ORDFICHEREF)"));
    // The upload's body is built in one go on the UI thread; timed here on its own.
    const double govdeSuresi = Bench::sure([] { BllSiparisBaslik().gonderilecekBelgeler(false); });

    QElapsedTimer saat;
    qint64 son = 0, enGec = 0;
    QTimer nabiz;
    nabiz.setInterval(aralikMs);
    QObject::connect(&nabiz, &QTimer::timeout, [&] {
        const qint64 simdi = saat.elapsed();
        enGec = std::max(enGec, simdi - son - aralikMs);
        son = simdi;
    });

    Sync sync;
    int gonderim = 0;
    QElapsedTimer toplam;
    toplam.start();
    saat.start();
    nabiz.start();
    while ((gitmeyen(QStringLiteral("M_ORDER_FICHE")) > 0 || gitmeyen(QStringLiteral("M_COLLECTION_PAYMENT")) > 0)
        && gonderim < 100) {
        bekle(sync.sunucuyaGonder());
        ++gonderim;
    }
    const double sure = toplam.nsecsElapsed() / 1e6;
    const qint64 gonderimGec = enGec;

    // One more push with everything held: the state check over all 4,000 keys, nothing to send.
    enGec = 0;
    son = saat.elapsed();
    QElapsedTimer kontrolSaati;
    kontrolSaati.start();
    bekle(sync.sunucuyaGonder());
    const double kontrolSuresi = kontrolSaati.nsecsElapsed() / 1e6;
    const qint64 kontrolGec = enGec;
    nabiz.stop();

    int belgeErp = 0, tahsilatErp = 0;
    QMetaObject::invokeMethod(&yer, [&] {
        belgeErp = int(erp->belgeler.size());
        tahsilatErp = int(erp->tahsilatlar.size());
        delete erp;
        delete servis;
    }, Qt::BlockingQueuedConnection);
    sunucuIsi.quit();
    sunucuIsi.wait();

    std::printf("push of %d documents x %d lines and %d collections: %d pushes, %.0f ms\n", belgeSayisi, satirSayisi,
        tahsilatSayisi, gonderim, sure);
    std::printf("held by the service: %d documents, %d collections\n", belgeErp, tahsilatErp);
    std::printf("building the document upload body alone: %.0f ms\n", govdeSuresi);
    std::printf("longest UI stall during the pushes: %lld ms (goal < 100 ms)\n", static_cast<long long>(gonderimGec));
    std::printf("push with everything held (state check of %d keys): %.0f ms, longest UI stall %lld ms\n",
        belgeSayisi + tahsilatSayisi, kontrolSuresi, static_cast<long long>(kontrolGec));
    std::printf("peak memory: %.1f MiB\n", Bench::tepeBellekMiB());
    return belgeErp == belgeSayisi && tahsilatErp == tahsilatSayisi ? 0 : 1;
}
