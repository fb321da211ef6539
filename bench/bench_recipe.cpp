// A 300-line recipe (one main product, 299 materials, every tenth made by a recipe of its
// own): the recipe editor's cost pass and one material-needs computation for 10 batches, each
// through its page's own state, against a fake service that answers at once. Floor in the same
// run: the same posts through KavHttp in a bare loop. A 10 ms timer records the UI thread's
// longest stall meanwhile. The cost and every line's needs must be those worked out here.
#include "BenchOrtak.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavSqlite.h"
#include "Static.h"
#include "recete_yonetim/UretimReceteYonetimPageState.h"
#include "uretim_ihtiyac/UretimIhtiyacPageState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <qcoro/qcorotask.h>

namespace {

constexpr int satirSayisi = 300;
constexpr int tekrar = 10;

QVariantMap recete()
{
    QVariantList l;
    // The main product has LINETYPE 4 and the materials 0, the difference the cost below relies
    // on. The other values follow from the reference: item 30 gets AMOUNT 0.5 * (2 + 1) = 1.5, a
    // last purchase price of 2 + 1 = 3 and a SCRAPFACT of 5.
    l << QVariantMap { { L("LINETYPE"), 4 }, { L("ITEMREF"), 1 }, { L("AMOUNT"), 1 } };
    for (int i = 2; i <= satirSayisi; ++i)
        l << QVariantMap { { L("LINETYPE"), 0 }, { L("ITEMREF"), i }, { L("AMOUNT"), 0.5 * (i % 4 + 1) },
            { L("SON_SATIN_ALMA_FIYATI"), double(i % 7 + 1) }, { L("SCRAPFACT"), i % 3 == 0 ? 5 : 0 } };
    return { { L("BOMASTER"), QVariantMap { { L("LOGICALREF"), 9 }, { L("CODE"), L("R9") } } }, { L("LINES"), l } };
}

// Items whose reference ends in 0 are made by a recipe whose unit cost is the reference itself.
double fiyat(const QVariantMap &s)
{
    // Item 30 costs 30 here, not its purchase price of 3. The service's recipe handler uses the
    // same rule, and the two must change together.
    const int ref = s.value(L("ITEMREF")).toInt();
    return ref % 10 == 0 ? double(ref) : s.value(L("SON_SATIN_ALMA_FIYATI")).toDouble();
}

double beklenenMaliyet(const QVariantMap &r)
{
    long double t = 0;
    for (const QVariant &v : r.value(L("LINES")).toList()) {
        const QVariantMap s = v.toMap();
        // Only materials are added up; the main product is what the cost is for. Item 30 adds 1.5
        // * 30 * 105 / 100 = 47.25, the scrap factor being a percentage on top.
        if (s.value(L("LINETYPE")).toInt() == 0)
            t += s.value(L("AMOUNT")).toDouble() * fiyat(s) * (s.value(L("SCRAPFACT")).toDouble() + 100) / 100;
    }
    // Rounded to eight decimals because main compares the result with == and the page's figure
    // must be the very same double. The sum is kept in long double so that rounding errors from
    // 299 additions stay far below the eighth decimal.
    return double(std::roundl(t * 1e8L) / 1e8L);
}

FakeService::Cevap liste(const QVariantList &l)
{
    IslemSonucu s;
    s.Sonuc = 1;
    s.SonucJSON = l;
    return FakeService::sonuc(s);
}

} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    Static::ayarlarJsonSistem().insert(L("URETIM_AYAR"), QVariantMap { { L("FIYAT_HESAPLAMA_TURU"), 1 } });

    // The service runs on a thread of its own, so its work is not counted as our stall.
    QThread servisIsi;
    servisIsi.start();
    FakeService *servis = nullptr;
    {
        // A helper object living on the service thread brings the lambda there, so the FakeService
        // belongs to that thread. The blocking call makes sure servis is set and both handlers are
        // registered before main goes on.
        QObject baglam;
        baglam.moveToThread(&servisIsi);
        QMetaObject::invokeMethod(
            &baglam,
            [&] {
                servis = new FakeService;
                servis->istekleriSakla = false;
                servis->isleyici(L("/api/Malzeme/ReceteListesiUrunBazli"), [](const FakeService::Istek &i) {
                    const int ref = i.form.value(L("urun_id")).toInt();
                    // An item with no recipe gets a successful but empty list, and its line has to
                    // fall back on the last purchase price. For item 30 the first entry has a
                    // total of 150 and a unit cost of 30. The second entry, with a unit cost of 1,
                    // is there to be passed over: taking it would make the cost wrong.
                    if (ref % 10 != 0)
                        return liste({});
                    // a batch of 5: the line is priced at the unit cost, never the batch's total
                    return liste({ QVariantMap { { L("BOMASTER"), QVariantMap { { L("ITEMREF"), ref } } },
                                       { L("TOPLAM_MAALIYET"), 5.0 * ref }, { L("BIRIM_MAALIYET"), double(ref) } },
                        QVariantMap { { L("TOPLAM_MAALIYET"), 5.0 }, { L("BIRIM_MAALIYET"), 1.0 } } });
                });
                // The second warehouse holds 12 in a unit with factors 12 and 1, which is 1 in the
                // main unit. Item 37 thus has 37 % 5 = 2 in the first and 1 in the second, 3 in
                // all. A sum that ignored the factors would give 14.
                servis->isleyici(L("/api/Malzeme/StokDepoDurum"), [](const FakeService::Istek &i) {
                    const int ref = i.form.value(L("stok_id")).toInt();
                    return liste({ QVariantMap { { L("WAREHOUSE_NAME"), L("Merkez") }, { L("AMOUNT"), double(ref % 5) },
                                       { L("CONVFACT1"), 1 }, { L("CONVFACT2"), 1 } },
                        QVariantMap { { L("WAREHOUSE_NAME"), L("Depo 2") }, { L("AMOUNT"), 12.0 },
                            { L("CONVFACT1"), 12 }, { L("CONVFACT2"), 1 } } });
                });
            },
            Qt::BlockingQueuedConnection);
    }
    KavLocalStorage().storageServisBilgisiEkle({ { L("Adres"), servis->adres() } });

    Bench::Sonuc sonuc;
    const QVariantMap r = recete();
    const double maliyet = beklenenMaliyet(r);
    std::printf("%d recipe lines; %d runs each\n", satirSayisi, tekrar);

    // Floor: the same posts, one after the other, through the bare client.
    KavHttp http;
    QList<double> taban;
    for (int n = 0; n < tekrar; ++n) {
        taban << Bench::sure([&] {
            // The coroutine reaches http through the lambda's captures, and a coroutine does not
            // keep its lambda alive. This holds because waitFor returns only when the task is
            // done, and the temporary lambda lives until the end of that full expression.
            QCoro::waitFor([&]() -> QCoro::Task<void> {
                // Starts at 2 because the main product is not priced, while the stock loop below
                // starts at 1. That makes 299 + 300 = 599 posts a run, each awaited before the
                // next is sent.
                for (int i = 2; i <= satirSayisi; ++i) {
                    const KavHttp::Form f { { L("urun_id"), QString::number(i) }, { L("aranan"), QString() },
                        { L("receteYetkiKodu"), QString() }, { L("take"), L("100") }, { L("receteID"), L("-1") } };
                    co_await http.httpPost(L("/Malzeme/ReceteListesiUrunBazli"), f);
                }
                for (int i = 1; i <= satirSayisi; ++i) {
                    const KavHttp::Form f { { L("stok_id"), QString::number(i) }, { L("depo_no"), L("-1") } };
                    co_await http.httpPost(L("/Malzeme/StokDepoDurum"), f);
                }
            }());
        });
    }

    QElapsedTimer saat;
    saat.start();
    // The watch begins after the floor runs, so enUzun covers only the page states' work.
    qint64 onceki = saat.elapsed(), enUzun = 0;
    QTimer nabiz;
    nabiz.setInterval(10);
    QObject::connect(&nabiz, &QTimer::timeout, [&] {
        const qint64 simdi = saat.elapsed();
        enUzun = qMax(enUzun, simdi - onceki - 10);
        onceki = simdi;
    });
    nabiz.start();
    QList<double> sureler;
    for (int n = 0; n < tekrar; ++n) {
        sureler << Bench::sure([&] {
            // Both page states are built anew in each run, so no run can reuse figures held by an
            // earlier one. Their construction and the checks are part of the measured time.
            UretimReceteYonetimArgumanlari a;
            a.recete = r;
            UretimReceteYonetimPageState editor(a);
            editor.initState();
            // Sleeps until an event arrives and then looks again. The 10 ms timer also wakes it,
            // so the condition is tested regularly even when no reply is due. A cost pass that
            // never finished would keep the loop here for good.
            while (!editor.maliyetHesaplandi())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            sonuc.denetle(editor.receteMaliyeti() == maliyet,
                QStringLiteral("cost %1, worked out %2")
                    .arg(editor.receteMaliyeti(), 0, 'f', 8)
                    .arg(maliyet, 0, 'f', 8));
            UretimIhtiyacPageState ihtiyac(r);
            QCoro::waitFor(ihtiyac.ihtiyacHesapla(L("10")));
            bool dogru = true;
            // For item 30 the ten batches need 1.5 * 10 = 15, the stock is 30 % 5 + 1 = 1 and the
            // difference is 1 - 15 = -14, negative meaning a shortage. Amounts are multiples of
            // 0.5, which a double holds exactly, so == is a fair test.
            for (const QVariantMap &s : ihtiyac.satirlar()) {
                const int ref = s.value(L("ITEMREF")).toInt();
                const double gereken = s.value(L("AMOUNT")).toDouble() * 10;
                const double stok = ref % 5 + 1.0;
                dogru = dogru && s.value(L("TAMOUNT")).toDouble() == gereken
                    && s.value(L("KARSILANAN_MIKTAR")).toDouble() == stok
                    && s.value(L("KALAN_FARK")).toDouble() == stok - gereken;
            }
            sonuc.denetle(dogru && ihtiyac.sutunAnahtarlari().size() == 9, QStringLiteral("material needs"));
        });
    }
    nabiz.stop();
    // The service must be deleted on its own thread while that thread's event loop still runs,
    // hence before quit(). wait() then lets the thread end before servisIsi is destroyed.
    QMetaObject::invokeMethod(
        servis, [servis] { delete servis; }, Qt::BlockingQueuedConnection);
    servisIsi.quit();
    servisIsi.wait();

    const double p95 = Bench::p95(sureler);
    const double tabanP95 = Bench::p95(taban);
    std::printf("cost pass + needs: median %.1f ms, p95 %.1f ms\n", Bench::medyan(sureler), p95);
    std::printf("floor (bare posts): median %.1f ms, p95 %.1f ms\n", Bench::medyan(taban), tabanP95);
    // Relative to the floor, so the limit moves with the speed of the machine: a floor p95 of 200
    // ms allows 260 ms.
    sonuc.hedef(p95 <= 1.3 * tabanP95,
        QStringLiteral("p95 %1 ms within 1.3x the floor's %2 ms (ratio %3)")
            .arg(p95, 0, 'f', 1)
            .arg(tabanP95, 0, 'f', 1)
            .arg(p95 / tabanP95, 0, 'f', 2));
    sonuc.hedef(enUzun < 50, QStringLiteral("longest UI-thread stall %1 ms (< 50 ms)").arg(enUzun));
    return sonuc.cikis();
}
