// Push of 2,000 unsent documents of 20 lines each and 2,000 collections to the fake
// service, timed, with the longest stall of the event loop measured by a timer that
// records how late it fires. "mesgul" among the arguments keeps every core busy with a
// spinning process at nice 0 during the uploads.
#include "BllSiparisBaslik.h"
#include "BllTahsilatOdeme.h"
#include "BenchOrtak.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavSqlite.h"
#include "M_COLLECTION_PAYMENT.h"
#include "M_ORDER_FICHE.h"
#include "M_ORDER_LINE.h"
#include "Static.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {

// Answers every id it received as added.
FakeService::Cevap hepsiEklendi(const QString &alan, const QString &icAnahtar, const QString &liste,
    const FakeService::Istek &istek)
{
    // The form field named by alan holds a JSON array with one entry per record. With icAnahtar
    // set, the record sits one level down: [{"ORDER_FICHE":{"PK_ID":7}}] answers [7]. With it
    // empty, the entry itself is the record, which is how the collections arrive.
    QVariantList idler;
    for (const QVariant &v : KavJson::parse(istek.form.value(alan).toUtf8()).toList()) {
        const QVariantMap m = icAnahtar.isEmpty() ? v.toMap() : v.toMap().value(icAnahtar).toMap();
        idler << m.value(QStringLiteral("PK_ID"));
    }
    IslemSonucu s;
    s.Sonuc = 1;
    // The two endpoints name their three lists differently, and liste picks the set of names. The
    // lists of existing and refused records are sent empty rather than left out.
    QVariantMap listeler;
    if (liste == QLatin1String("belge"))
        listeler = { { QStringLiteral("EklenenKayitlar"), idler }, { QStringLiteral("VarOlanKayıtlar"), QVariantList() },
            { QStringLiteral("EklenemeyenKayitlar"), QVariantList() } };
    else
        listeler = { { QStringLiteral("EKLENEN_LISTE"), idler }, { QStringLiteral("VAR_OLAN_LISTE"), QVariantList() },
            { QStringLiteral("EKLENEMEYEN_LISTE"), QVariantList() } };
    s.SonucJSON2 = listeler;
    return FakeService::sonuc(s);
}
} // namespace

int main(int argc, char **argv)
{
    const bool mesgul = Bench::secenek(argc, argv, "mesgul");
    QCoreApplication app(argc, argv);
    // bench_push [parcalar] [documents] [lines] [collections] [mesgul]
    const bool parcalar = argc > 1 && QByteArray(argv[1]) == "parcalar";
    // The numeric arguments move one place to the right when "parcalar" comes first: "bench_push
    // parcalar 500" reads the 500 from argv[2], while "bench_push 500" reads it from argv[1].
    const int ilk = parcalar ? 2 : 1;
    const int belgeSayisi = Bench::sayiArgumani(argc, argv, ilk, 2000);
    const int satirSayisi = Bench::sayiArgumani(argc, argv, ilk + 1, 20);
    const int tahsilatSayisi = Bench::sayiArgumani(argc, argv, ilk + 2, 2000);
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    // The service runs on a thread of its own, so its parsing is not counted as our stall.
    QThread servisIsi;
    servisIsi.start();
    FakeService *servis = nullptr;
    {
        // This object exists only to carry a call onto the service thread, so that the FakeService
        // is created there and belongs to that thread. The thread must already be started, since a
        // blocking call to a thread with no running event loop would never return. The block also
        // ensures that servis is set before its address is read below.
        QObject baglam;
        baglam.moveToThread(&servisIsi);
        QMetaObject::invokeMethod(&baglam, [&] {
            servis = new FakeService;
            servis->isleyici(QStringLiteral("/api/Belge/SiparisKaydet"), [](const FakeService::Istek &i) {
                return hepsiEklendi(QStringLiteral("eklenecek_siparisler"), QStringLiteral("ORDER_FICHE"), QStringLiteral("belge"), i);
            });
            servis->isleyici(QStringLiteral("/api/belge/TahsilatKaydetOfflineKayitlar"), [](const FakeService::Istek &i) {
                return hepsiEklendi(QStringLiteral("eklenecek_tahsilatlar_odemeler"), QString(), QStringLiteral("tahsilat"), i);
            });
        }, Qt::BlockingQueuedConnection);
    }
    KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis->adres() } });
    Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), tahsilatSayisi);

    QList<QVariantMap> basliklar, satirlar, tahsilatlar;
    // Counting starts at 1 because b is both the document's PK_ID and the ORDFICHEREF of its
    // lines. Document 3 is F3 with a NETTOTAL of 31.5, and its 20 lines have amounts 1 to 20. The
    // defaults make 40,000 lines.
    for (int b = 1; b <= belgeSayisi; ++b) {
        M_ORDER_FICHE f;
        f.setDeger(QStringLiteral("PK_ID"), qint64(b));
        f.setDeger(QStringLiteral("FICHENO"), QStringLiteral("F%1").arg(b));
        f.setDeger(QStringLiteral("NETTOTAL"), b * 10.5);
        basliklar << f.toJson();
        for (int s = 0; s < satirSayisi; ++s) {
            M_ORDER_LINE l;
            l.setDeger(QStringLiteral("ORDFICHEREF"), qint64(b));
            l.setDeger(QStringLiteral("AMOUNT"), double(s + 1));
            l.setDeger(QStringLiteral("PRICE"), 12.5);
            satirlar << l.toJson();
        }
    }
    for (int t = 0; t < tahsilatSayisi; ++t) {
        M_COLLECTION_PAYMENT c;
        c.setDeger(QStringLiteral("TOTAL"), 100.0 + t);
        c.setDeger(QStringLiteral("FICHE_NO"), QStringLiteral("T%1").arg(t));
        tahsilatlar << c.toJson();
    }
    // All rows are built and stored before any clock starts, so the cost of filling the database
    // is in neither upload time.
    BllSiparisBaslik().bulkInsert(basliklar);
    BaseRepository(QStringLiteral("M_ORDER_LINE")).bulkInsert(satirlar);
    BllTahsilatOdeme().bulkInsert(tahsilatlar);

    // The service is deleted on the thread it lives on, and the blocking call finishes that before
    // quit() ends the event loop that has to run it. wait() is needed because destroying a QThread
    // that is still running aborts the program. Both ways out of main from here on must call this.
    const auto servisiDurdur = [&] {
        QMetaObject::invokeMethod(servis, [servis] { delete servis; }, Qt::BlockingQueuedConnection);
        servisIsi.quit();
        servisIsi.wait();
    };
    Bench::Sonuc sonuc;
    if (parcalar) {
        // The whole backlog's body in one go, step by step, as one page would be built.
        QVariantList govde;
        // Each step's output is the next one's input, so the three must stay in this order: rows,
        // then JSON text, then the encoded form.
        const double okuma = Bench::sure([&] { govde = BllSiparisBaslik().gonderilecekBelgeler(false); });
        QByteArray json;
        const double yazma = Bench::sure([&] { json = KavJson::yaz(govde); });
        QByteArray form;
        const double kodlama = Bench::sure([&] { form = BllSiparisBaslik::siparisFormu(json, false); });
        std::printf("read %.0f ms, JSON %.0f ms (%.1f MiB), form %.0f ms (%.1f MiB)\n", okuma, yazma,
            json.size() / 1048576.0, kodlama, form.size() / 1048576.0);
        sonuc.denetle(govde.size() == belgeSayisi, QStringLiteral("every document read"));
        // The value lies between the first '=' and "&kontrol=". In "a=xyz&kontrol=0" those are at
        // 1 and 5, so 5 - 1 - 1 = 3 characters are taken from position 2. fromPercentEncoding
        // leaves '+' as it is, so a space must have been written as %20 to match.
        sonuc.denetle(QUrl::fromPercentEncoding(form.mid(form.indexOf('=') + 1, form.indexOf("&kontrol=") - form.indexOf('=') - 1))
                          .toUtf8() == json,
            QStringLiteral("the form decodes to the text"));
        servisiDurdur();
        return sonuc.cikis();
    }

    // The UI thread's health: a 10 ms timer that records its longest lateness.
    QElapsedTimer saat;
    saat.start();
    qint64 onceki = 0, enUzun = 0;
    QTimer nabiz;
    nabiz.setInterval(10);
    QObject::connect(&nabiz, &QTimer::timeout, [&] {
        const qint64 simdi = saat.elapsed();
        // A tick that comes 35 ms after the one before it is 25 ms late. An early tick gives a
        // negative figure, which qMax drops.
        enUzun = qMax(enUzun, simdi - onceki - 10);
        onceki = simdi;
    });
    auto yuk = std::make_unique<Bench::MesgulMakine>(mesgul);
    // The reference time is taken again after the load has been set up, or the first tick would
    // count that setup as a stall.
    onceki = saat.elapsed();
    nabiz.start();

    // The timer can fire only while this thread's event loop runs, so a stretch of work that holds
    // the thread shows up as lateness at the next tick.
    const double belgeMs = Bench::sure([&] { bekle(BllSiparisBaslik().siparisGonder()); });
    const double tahsilatMs = Bench::sure([&] { bekle(BllTahsilatOdeme().tahsilatOdemeGonder()); });
    // Stopped before the load is taken down and the tables are read back, so neither adds to
    // enUzun.
    nabiz.stop();
    yuk.reset();

    // The rows are counted in the local database and not from the replies, so zero means that the
    // answers were also written back as IS_SYNC.
    const auto kalan = BllSiparisBaslik().getAllWithSpecificQuery(QStringLiteral("IS_SYNC = 0"), {}, false).size();
    const auto kalanTahsilat = BllTahsilatOdeme().getAllWithSpecificQuery(QStringLiteral("IS_SYNC = 0"), {}, false).size();
    std::printf("documents %d x %d lines: %.0f ms; collections %d: %.0f ms; unsent left %lld + %lld\n", belgeSayisi,
        satirSayisi, belgeMs, tahsilatSayisi, tahsilatMs, qlonglong(kalan), qlonglong(kalanTahsilat));
    servisiDurdur();
    sonuc.denetle(kalan == 0 && kalanTahsilat == 0, QStringLiteral("nothing left unsent"));
    sonuc.hedef(enUzun < 50,
        QStringLiteral("longest event-loop stall %1 ms (< 50 ms)%2")
            .arg(enUzun)
            .arg(mesgul ? QStringLiteral(", machine busy") : QString()));
    std::printf("peak memory %.0f MiB (the service runs on a thread of this process)\n", Bench::tepeBellekMiB());
    return sonuc.cikis();
}
