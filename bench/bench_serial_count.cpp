// Serial/lot count: 5,000 serials never counted before (first argument), each scanned
// through the count screen itself (the raw look-up, the check for an earlier count, the
// count sent, the list shown again and drawn), against a fake service in this process that
// keeps the counts and lists them in the order they came. p95 of a scan, and how the last
// tenth of the scans compares with the first tenth (a short and a long count).
// Floor in the same run, per scan: the requests a scan cannot do without, bare through
// KavHttp: the raw look-up, the check, the send, and the code's counts read back (the
// service alone knows the new count's ID); the floor's count is taken away again untimed.
// Arguments: scans (5000).
#include "BenchOrtak.h"
#include "BaseRepository.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavSqlite.h"
#include "SeriLotSayimPage.h"
#include "SeriLotSayimPageState.h"
#include "Static.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QTableView>
#include <QTemporaryDir>

namespace {

QString seriNo(int i)
{
    return QStringLiteral("SN%1").arg(i, 7, 10, QLatin1Char('0'));
}

// The service's counts: in the order they came, each code's found by its index.
struct Sayimlar
{
    QMap<qint64, QVariantMap> kayitlar;
    QHash<QString, QList<qint64>> kodlar;
    qint64 sonId = 0;
    int tumListe = 0;

    QVariantList kodun(const QString &kod) const
    {
        QVariantList l;
        for (const qint64 id : kodlar.value(kod))
            l << kayitlar.value(id);
        return l;
    }
    QVariantList hepsi() const
    {
        QVariantList l;
        l.reserve(kayitlar.size());
        for (const QVariantMap &m : kayitlar)
            l << m;
        return l;
    }
    void yaz(const QVariantMap &g)
    {
        const QString kod = g.value(L("SERI_LOT_CODE")).toString();
        const QVariant id = g.value(L("ID"));
        QVariantMap k;
        if (id.typeId() == QMetaType::QString && id.toString() == L("-1")) {
            k.insert(L("ID"), ++sonId);
            kodlar[kod] << sonId;
        } else {
            k = kayitlar.value(id.toLongLong());
            if (k.isEmpty())
                return;
        }
        k.insert(L("SERI_LOT_CODE"), kod);
        k.insert(L("URUN_ADI"), L("VİDA M8"));
        k.insert(L("DEPO_ADI"), L("MERKEZ"));
        k.insert(L("AMBAR_NO"), g.value(L("AMBAR_NO")));
        k.insert(L("MIKTAR"), g.value(L("MIKTAR")));
        k.insert(L("SLTYPE"), g.value(L("SANAL_SERI_LOT_SLTYPE"), 2));
        k.insert(L("GERCEK"), g.contains(L("SANAL_SERI_LOT_SLTYPE")) ? 0 : 1);
        kayitlar.insert(k.value(L("ID")).toLongLong(), k);
    }
    void sil(qint64 id)
    {
        const QVariantMap k = kayitlar.take(id);
        if (!k.isEmpty())
            kodlar[k.value(L("SERI_LOT_CODE")).toString()].removeAll(id);
    }
};

void servisKur(FakeService &servis, Sayimlar &sayimlar)
{
    servis.istekleriSakla = false;
    servis.isleyici(L("/api/malzeme/SeriLotAraHamKayitlar"), [](const FakeService::Istek &i) {
        return FakeService::sonuc(1,
            QVariantList { QVariantMap { { L("CODE"), i.form.value(L("aranan")) }, { L("SLTYPE"), 2 }, { L("ITEMREF"), 44 } } });
    });
    servis.isleyici(L("/api/Malzeme/SayilanSeriNumaralar"), [&sayimlar](const FakeService::Istek &i) {
        const QString aranan = i.form.value(L("aranan"));
        if (aranan.isEmpty())
            ++sayimlar.tumListe;
        return FakeService::sonuc(1, aranan.isEmpty() ? sayimlar.hepsi() : sayimlar.kodun(aranan));
    });
    servis.isleyici(L("/api/Malzeme/SeriLotSayimEkleGuncelle"), [&sayimlar](const FakeService::Istek &i) {
        sayimlar.yaz(KavJson::parse(i.form.value(L("sayimJSON")).toUtf8()).toMap());
        return FakeService::sonuc(1, QVariant());
    });
    servis.isleyici(L("/api/Malzeme/SeriNoSayimSil"), [&sayimlar](const FakeService::Istek &i) {
        sayimlar.sil(i.form.value(L("id")).toLongLong());
        return FakeService::sonuc(1, QVariant());
    });
}

// The floor's scan: the same four requests, one after another as the screen sends them;
// the new count's ID as the service gives it back.
QCoro::Task<qint64> tabanTarama(KavHttp &http, QString kod)
{
    // named forms: a braced list inside a co_await expression trips GCC 12
    const KavHttp::Form ham { { L("aranan"), kod }, { L("urunID"), L("-1") }, { L("slType"), L("-1") } };
    co_await http.httpPost(L("/malzeme/SeriLotAraHamKayitlar"), ham);
    const KavHttp::Form sayilan { { L("aranan"), kod }, { L("depoId"), L("-1") }, { L("slType"), L("2") } };
    co_await http.httpPost(L("/Malzeme/SayilanSeriNumaralar"), sayilan);
    SeriLotSayimKaydi k;
    k.kod = kod;
    k.tarih = QDateTime::currentDateTime();
    k.ambarNo = 3;
    k.clientId = 5;
    k.urunId = 44;
    const KavHttp::Form kayit { { L("sayimJSON"), QString::fromUtf8(k.json()) } };
    co_await http.httpPost(L("/Malzeme/SeriLotSayimEkleGuncelle"), kayit);
    const KavHttp::Form geri { { L("aranan"), kod }, { L("depoId"), L("-1") }, { L("slType"), L("-1") } };
    const IslemSonucu c = co_await http.httpPost(L("/Malzeme/SayilanSeriNumaralar"), geri);
    co_return c.SonucJSON.toList().value(0).toMap().value(L("ID")).toLongLong();
}

} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QElapsedTimer butun;
    butun.start();
    QApplication app(argc, argv);
    const int taramaSayisi = Bench::sayiArgumani(argc, argv, 1, 5000);
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    Static::dilDosyasiYukle(QStringLiteral("tr"));
    // one authorised warehouse: the screen takes it without asking
    KavLocalStorage().setLocalStorageString(
        QStringLiteral("personel"), QStringLiteral(R"({"ID":5,"AUTH_ID":1,"WAREHOUSE_REF":3})"));
    BaseRepository(QStringLiteral("M_WAREHOUSE")).bulkInsert({ { { "NR", 3 }, { "NAME", "MERKEZ" } } });
    Sayimlar sayimlar;
    FakeService servis;
    servisKur(servis, sayimlar);
    KavLocalStorage().storageServisBilgisiEkle({ { L("Adres"), servis.adres() } });
    Static::baglantiDurumuNotifier().setValue(true);

    Bench::Sonuc sonuc;
    SeriLotSayimPage sayfa;
    sayfa.resize(1280, 800);
    sayfa.show();
    SeriLotSayimPageState &s = *sayfa.state();
    {
        QElapsedTimer t;
        t.start();
        while ((!s.seciliDepo || sayimlar.tumListe < 1) && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // the first list's answer read and drawn
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    sonuc.denetle(s.seciliDepo.has_value(), L("the one warehouse taken"));
    const QAbstractItemModel *model = sayfa.liste()->model();

    KavHttp http;
    QList<double> tarama, taban;
    for (int i = 1; i <= taramaSayisi; ++i) {
        const QString kod = seriNo(i);
        tarama << Bench::sure([&] {
            s.aramaMetni = kod;
            QCoro::waitFor(s.seriLotAra());
            // what the scan changed on the screen is laid out and drawn here, not in the
            // floor's waits that follow
            QCoreApplication::processEvents();
            sayfa.liste()->viewport()->repaint();
            QCoreApplication::processEvents();
        });
        sonuc.denetle(s.sayilanlar.size() == i, L("the scan's count listed"));
        sonuc.denetle(s.sayilanlar.value(i - 1).value(L("SERI_LOT_CODE")).toString() == kod,
            L("the scanned code is the list's last row"));
        sonuc.denetle(model->rowCount() == i, L("a row shown per count"));

        const QString tabanKod = L("T") + kod;
        qint64 tabanId = -1;
        taban << Bench::sure([&] { tabanId = QCoro::waitFor(tabanTarama(http, tabanKod)); });
        sonuc.denetle(tabanId > 0, L("the floor's count read back"));
        QCoro::waitFor(http.httpPost(L("/Malzeme/SeriNoSayimSil"), { { L("id"), QString::number(tabanId) } }));
        // a run stopped before its end still shows how the scans went
        const int onda = std::max(1, taramaSayisi / 10);
        if (i % onda == 0)
            std::printf("scans %d-%d: median %.2f ms, floor %.2f ms\n", i - onda + 1, i,
                Bench::medyan(tarama.mid(i - onda)), Bench::medyan(taban.mid(i - onda)));
    }
    // the list kept scan by scan is the one a fresh read of the service gives
    {
        SeriLotSayimPageState taze(nullptr);
        QCoro::waitFor(taze.depoSec());
        sonuc.denetle(taze.sayilanlar.size() == taramaSayisi && taze.sayilanlar == s.sayilanlar,
            L("the list shown is what the service holds"));
    }

    const qsizetype onda = std::max<qsizetype>(1, tarama.size() / 10);
    const double ilkOnda = Bench::medyan(tarama.mid(0, onda));
    const double sonOnda = Bench::medyan(tarama.mid(tarama.size() - onda));
    const double buyume = ilkOnda > 0 ? sonOnda / ilkOnda : 0.0;
    const double tIlk = Bench::medyan(taban.mid(0, onda)), tSon = Bench::medyan(taban.mid(taban.size() - onda));
    const double pt = Bench::p95(tarama), pf = Bench::p95(taban);
    const double toplamSn = butun.nsecsElapsed() / 1e9;
    std::printf("%d serials scanned into the count, one after another\n", taramaSayisi);
    std::printf("results checked: %s\n", sonuc.dogru ? "yes" : "NO");
    std::printf("scan: median %.2f ms, p95 %.2f ms, last %.2f ms; floor (look-up, check, send, the code read back): "
                "median %.2f ms, p95 %.2f ms; ratio %.2f\n",
        Bench::medyan(tarama), pt, tarama.value(tarama.size() - 1), Bench::medyan(taban), pf, pf > 0 ? pt / pf : 0.0);
    std::printf("scan median over the first tenth %.2f ms, over the last tenth %.2f ms (%.2fx); floor %.2f ms vs %.2f ms "
                "(%.2fx)\n",
        ilkOnda, sonOnda, buyume, tIlk, tSon, tIlk > 0 ? tSon / tIlk : 0.0);
    std::printf("whole run %.1f s\n", toplamSn);
    sonuc.hedef(pt < 50, QStringLiteral("scan p95 %1 ms < 50 ms").arg(pt, 0, 'f', 2));
    sonuc.hedef(pt <= 2 * pf, QStringLiteral("scan within 2x the floor (%1)").arg(pf > 0 ? pt / pf : 0.0, 0, 'f', 2));
    sonuc.hedef(buyume <= 1.5,
        QStringLiteral("the last tenth's scans within 1.5x the first tenth's (%1)").arg(buyume, 0, 'f', 2));
    return sonuc.cikis();
}
