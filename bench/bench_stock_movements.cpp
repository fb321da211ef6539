// Stock movement report over a busy year: an answer of 100,000 movement lines, from the body to
// the rows with their built texts and totals in the grid model, decoded and filled off the UI
// thread as the report does, with the longest stall of the UI thread while it runs.
// Floor in the same run: QJsonDocument parsing the same body, then the same grid model fill.
// Arguments: lines (100000), runs (5).

#include "BenchOrtak.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "StokRaporlariPageState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QJsonDocument>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Amounts in cents, so the expected totals are exact integers.
QByteArray govdeYap(int satirSayisi, qint64 &tutarKurus, qint64 &miktar)
{
    QVariantList l;
    l.reserve(satirSayisi);
    tutarKurus = 0;
    miktar = 0;
    for (int i = 0; i < satirSayisi; ++i) {
        const qint64 kurus = 1000 + i % 50000;
        const int adet = 1 + i % 7;
        tutarKurus += kurus;
        miktar += adet;
        l << QVariantMap { { L("DATE_"), QStringLiteral("2024-%1-%2T10:00:00").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0')) },
            { L("TR_NAME"), L("Satış Faturası") }, { L("CLCARD_DEFINITION"), QStringLiteral("Cari %1").arg(i % 900) },
            { L("KAYNAK_DEPO"), L("Merkez") }, { L("ITEM_CODE"), QStringLiteral("M%1").arg(i % 3000) },
            { L("ITEM_NAME"), QStringLiteral("Malzeme %1").arg(i % 3000) }, { L("ITEM_GRPCODE"), L("G1") },
            { L("AMOUNT"), adet }, { L("PRICE"), double(kurus) / 100 / adet }, { L("BIRIM_ADI"), L("ADET") },
            { L("DOVIZ_ADI"), i % 10 == 0 ? L("USD") : L("TL") }, { L("TRRATE"), i % 10 == 0 ? 32.5 : 1.0 },
            { L("LINENET"), double(kurus) / 100 }, { L("SLSMAN_NAME"), L("Ali") }, { L("KAR_ORANI"), 12.5 },
            { L("KAR_TUTARI"), double(kurus) / 800 }, { L("TOTAL"), double(kurus) / 100 } };
    }
    return KavJson::yaz(QVariantMap { { L("Sonuc"), 1 }, { L("SonucJSON"), l } });
}

// The UI thread's longest gap between two ticks of a 5 ms timer while `f` runs its loop.
template <typename F>
double enUzunDurak(F &&f)
{
    QElapsedTimer t;
    t.start();
    qint64 son = 0, enUzun = 0;
    QTimer tik;
    tik.setInterval(5);
    QObject::connect(&tik, &QTimer::timeout, [&] {
        const qint64 s = t.elapsed();
        enUzun = std::max(enUzun, s - son);
        son = s;
    });
    tik.start();
    f();
    enUzun = std::max(enUzun, t.elapsed() - son);
    return double(enUzun);
}

template <typename T>
T bekle(QFuture<T> f)
{
    QFutureWatcher<T> w;
    QEventLoop loop;
    QObject::connect(&w, &QFutureWatcher<T>::finished, &loop, &QEventLoop::quit);
    w.setFuture(f);
    if (!f.isFinished())
        loop.exec();
    return f.result();
}

} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    const int satirSayisi = Bench::sayiArgumani(argc, argv, 1, 100000);
    const int tekrar = Bench::sayiArgumani(argc, argv, 2, 5);
    Bench::Sonuc sonuc;
    qint64 tutarKurus = 0, miktar = 0;
    const QByteArray govde = govdeYap(satirSayisi, tutarKurus, miktar);

    KwAdvancedTable tablo(StokRaporlariPageState::sutunlar(true), {});
    tablo.initState();
    QList<double> sureler, tabanlar, duraklar;
    for (int i = 0; i < tekrar; ++i) {
        StokRaporlariPageState::Islenmis is;
        double durak = 0;
        sureler << Bench::sure([&] {
            durak = enUzunDurak([&] {
                // What the client and the report do: the envelope off the thread, then the rows.
                QVariant yuk = bekle(QtConcurrent::run([&govde] {
                    return KavJson::parse(govde).toMap().value(QStringLiteral("SonucJSON"));
                }));
                is = *bekle(QtConcurrent::run(&StokRaporlariPageState::yukuIsle, std::move(yuk)));
                QEventLoop dolum;
                QObject::connect(&tablo, &KwAdvancedTable::doldu, &dolum, &QEventLoop::quit);
                tablo.arkaPlandaDoldur(is.satirlar);
                dolum.exec();
            });
        });
        duraklar << durak;
        sonuc.denetle(tablo.model()->rowCount() == satirSayisi, QStringLiteral("every line in the grid, run %1").arg(i));
        sonuc.denetle(tablo.proxy()->rowCount() == satirSayisi && !tablo.dolduruluyor(), L("every line shown when the fill is done"));
        sonuc.denetle(qRound64(is.toplamTutar * 100) == tutarKurus, L("amount total exact"));
        sonuc.denetle(qRound64(is.toplamMiktar) == miktar, L("quantity total exact"));
        sonuc.denetle(!tablo.dataSource().last().value(L("SATIR_TOPLAM_BILGI")).toString().isEmpty(),
            L("built texts on the last line"));

        tabanlar << Bench::sure([&] {
            const QVariantList l
                = QJsonDocument::fromJson(govde).toVariant().toMap().value(QStringLiteral("SonucJSON")).toList();
            QList<QVariantMap> rows;
            rows.reserve(l.size());
            for (const QVariant &v : l)
                rows << v.toMap();
            tablo.setDataSource(rows);
        });
        sonuc.denetle(tablo.model()->rowCount() == satirSayisi, L("floor fills the grid"));
    }

    std::printf("%d lines, %d runs\n", satirSayisi, tekrar);
    std::printf("results checked: %s\n", sonuc.dogru ? "yes" : "NO");
    const double p = Bench::medyan(sureler), t = Bench::medyan(tabanlar), d = *std::max_element(duraklar.begin(), duraklar.end());
    std::printf("answer to grid: median %.1f ms; floor: median %.1f ms; ratio %.2f; longest UI stall %.1f ms\n", p, t,
        t > 0 ? p / t : 0.0, d);
    sonuc.hedef(p <= 2 * t, QStringLiteral("within 2x the floor (%1)").arg(t > 0 ? p / t : 0.0, 0, 'f', 2));
    sonuc.hedef(d <= 200, QStringLiteral("UI thread never blocked over 200 ms (%1 ms)").arg(d, 0, 'f', 1));
    return sonuc.cikis();
}
