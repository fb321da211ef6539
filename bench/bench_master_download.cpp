// Download of 20,000 customers and 100,000 items with 2 units and 2 price rows each (sizes
// are the arguments), served by the fake service as a process of its own: the repositories'
// incremental downloads end to end (request, decode, write, acknowledgement), first with every
// row new, then with half the rows changed, each against its floor: the same body fetched,
// parsed whole by rapidjson, and written with one bare prepared statement per row in one
// transaction. During each download a save of one row is tried every 20 ms, as a screen would
// make it, and the longest it waited is shown beside the UI thread's longest stall, with how
// much of it went waiting for the writer lock (the download's slice) and the longest a save
// took once it had the lock (its own write and the sync of the log), beside the longest wait
// of the same saves made with no download running.
#include "BaseRepository.h"
#include "BenchOrtak.h"
#include "BenchVeri.h"
#include "BllCariKart.h"
#include "BllStokKarti.h"
#include "BllViewStokKarti.h"
#include "DosyaKonumlari.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "Static.h"
#include "VeritabaniBaglantisi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <malloc.h>
#include <qcoro/qcorotask.h>
#include <rapidjson/document.h>

namespace {

QVariant tabanDegeri(const rapidjson::Value &v)
{
    switch (v.GetType()) {
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        return v.GetBool();
    case rapidjson::kNumberType:
        if (v.IsInt64())
            return qlonglong(v.GetInt64());
        return v.GetDouble();
    case rapidjson::kStringType:
        return QString::fromUtf8(v.GetString(), qsizetype(v.GetStringLength()));
    default:
        return QVariant();
    }
}

// The simplest way to the same rows: the body parsed whole by rapidjson, then per list one
// bare prepared statement over the columns the first row carries, an insert, or an update by
// LOGICALREF, bound straight from the parsed values, all in one transaction.
void taban(const QByteArray &body, const QList<QPair<QString, QString>> &listeler, bool guncelle)
{
    rapidjson::Document kok;
    kok.Parse<rapidjson::kParseFullPrecisionFlag>(body.constData(), size_t(body.size()));
    if (kok.HasParseError() || !kok.IsObject() || !kok.HasMember("SonucJSON") || !kok["SonucJSON"].IsObject()) {
        std::printf("the floor could not read the answer\n");
        std::exit(1);
    }
    const rapidjson::Value &sonuc = kok["SonucJSON"];
    QSqlDatabase &db = veritabani();
    if (!db.transaction())
        std::exit(1);
    for (const auto &[ad, tablo] : listeler) {
        const QByteArray adUtf8 = ad.toUtf8();
        const auto liste = sonuc.FindMember(adUtf8.constData());
        if (liste == sonuc.MemberEnd() || !liste->value.IsArray() || liste->value.Empty())
            continue;
        const rapidjson::Value &satirlar = liste->value;
        QStringList kol;
        int anahtar = -1;
        for (const auto &m : satirlar[0].GetObject()) {
            kol << QString::fromUtf8(m.name.GetString(), qsizetype(m.name.GetStringLength()));
            if (kol.last() == QLatin1String("LOGICALREF"))
                anahtar = int(kol.size() - 1);
        }
        QStringList yer;
        for (int i = 0; i < kol.size(); ++i)
            yer << QStringLiteral("?");
        const QString sql = guncelle
            ? QString(QStringLiteral("UPDATE ") + tablo + QStringLiteral(" SET ") + kol.join(QStringLiteral("=?,"))
                + QStringLiteral("=? WHERE LOGICALREF = ?"))
            : QString(QStringLiteral("INSERT INTO ") + tablo + QStringLiteral(" (") + kol.join(',')
                + QStringLiteral(") VALUES (") + yer.join(',') + QStringLiteral(")"));
        QSqlQuery q(db);
        if (!q.prepare(sql) || anahtar < 0)
            std::exit(1);
        for (const rapidjson::Value &satir : satirlar.GetArray()) {
            if (!satir.IsObject() || satir.MemberCount() != rapidjson::SizeType(kol.size()))
                std::exit(1);
            int i = 0;
            for (const auto &m : satir.GetObject())
                q.bindValue(i++, tabanDegeri(m.value));
            if (guncelle)
                q.bindValue(i, tabanDegeri(satir.MemberBegin()[anahtar].value));
            if (!q.exec()) {
                std::printf("the floor could not write: %s\n", qPrintable(q.lastError().text()));
                std::exit(1);
            }
        }
    }
    if (!db.commit())
        std::exit(1);
}

struct Olcum
{
    double ms = 0;
    double tepeMiB = 0;
    double durusMs = 0; // the longest the UI thread's event loop went without a turn, saves apart
    double kayitMs = 0; // the longest a save made meanwhile took
    double kilitMs = 0; // of it, waiting for the writer lock (a slice of the download)
    double kendiMs = 0; // the longest a save took once it had the lock (its write and log sync)
    int kayitSayisi = 0;
};

// The peak of one step over the memory in use when it starts; what earlier steps freed is
// handed back first, or the step would reuse it unseen. A timer on this thread, due every
// millisecond, measures the longest gap between its turns. With `kayitla` a save of one row,
// as a screen makes it, is tried every 20 ms meanwhile and timed; the time spent in the
// saves is not counted as a stall of the step.
template <typename F> Olcum olc(F &&f, bool kayitla = false)
{
    malloc_trim(0);
    const double once = Bench::bellekMiB();
    Bench::tepeSifirla();
    Olcum o;
    QElapsedTimer saat;
    QTimer zamanlayici;
    zamanlayici.setInterval(1);
    qint64 son = 0;
    double kayitta = 0, sonKayitta = 0;
    QObject::connect(&zamanlayici, &QTimer::timeout, [&] {
        const qint64 simdi = saat.nsecsElapsed();
        o.durusMs = std::max(o.durusMs, (simdi - son) / 1e6 - (kayitta - sonKayitta));
        son = simdi;
        sonKayitta = kayitta;
    });
    QTimer kaydeden;
    kaydeden.setInterval(20);
    QObject::connect(&kaydeden, &QTimer::timeout, [&] {
        // the lock taken first, as the save's own statement would take it, to tell the
        // wait for a slice from the save's own write and sync
        double kilit = 0;
        const double ms = Bench::sure([&] {
            kilit = Bench::sure([] { VeritabaniBaglantisi::yazmaKilidiAl(); });
            BaseRepository(QStringLiteral("M_ARASATIS")).insertOrUpdate({ { QStringLiteral("CARI_ID"), ++o.kayitSayisi } });
            VeritabaniBaglantisi::yazmaKilidiBirak();
        });
        if (ms > o.kayitMs)
            o.kilitMs = kilit;
        o.kayitMs = std::max(o.kayitMs, ms);
        o.kendiMs = std::max(o.kendiMs, ms - kilit);
        kayitta += ms;
    });
    saat.start();
    zamanlayici.start();
    if (kayitla)
        kaydeden.start();
    o.ms = Bench::sure(f);
    kaydeden.stop();
    zamanlayici.stop();
    o.tepeMiB = Bench::tepeBellekMiB() - once;
    return o;
}

void bosalt()
{
    for (const char *t : { "M_CLCARD", "M_ITEMS", "M_ITEM_UNIT", "M_ITEM_PRICE_LIST" })
        KavSql::calistir(veritabani(), QStringLiteral("DELETE FROM ") + QLatin1String(t));
}

int sayi(const char *tablo)
{
    QSqlQuery q = KavSql::calistir(veritabani(), QStringLiteral("select count(*) from ") + QLatin1String(tablo));
    q.next();
    return q.value(0).toInt();
}

// A sample of stored values against the generator's: rows 0, the middle and the last.
bool ornekDogru(const QString &tablo, int adet, bool degisti, const BenchVeri::Anahtar &anahtar)
{
    const QList<BenchVeri::Kolon> kol = BenchVeri::kolonlar(tablo);
    for (int r : { 0, adet / 2 + 1, adet - 1 }) {
        const bool bu = degisti && r % 2 == 1;
        const QVariantMap beklenen = BenchVeri::satir(kol, r, bu, anahtar);
        const auto l = BaseRepository(tablo).getAllWithSpecificQuery(
            QStringLiteral("LOGICALREF = ?"), { qlonglong(r + 1) }, false);
        if (l.size() != 1)
            return false;
        for (const char *k :
            { "LOGICALREF", "CODE", "NAME", "DEFINITION_", "PRICE", "UNIT_BARCODE", "ITEMREF", "CARDREF" }) {
            const QString ad = QLatin1String(k);
            if (beklenen.contains(ad) && l.first().value(ad).toString() != beklenen.value(ad).toString()) {
                std::printf("%s row %d %s: %s, expected %s\n", qPrintable(tablo), r, k,
                    qPrintable(l.first().value(ad).toString()), qPrintable(beklenen.value(ad).toString()));
                return false;
            }
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int cariSayisi = Bench::sayiArgumani(argc, argv, 1, 20000);
    const int stokSayisi = Bench::sayiArgumani(argc, argv, 2, 100000);
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    // the item search index is kept in step by the download, as in the program
    BllViewStokKarti().createStokKartiView(true);
    Bench::Sonuc sonuc;

    Bench::ServisSureci servis({ QStringLiteral("indirme"), QString::number(cariSayisi), QString::number(stokSayisi) });
    if (!servis.hazir()) {
        std::printf("the service did not start\n");
        return 2;
    }
    KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), servis.adres() } });
    Static::baglantiDurumuNotifier().setValue(true);

    const Olcum cari = olc([] { QCoro::waitFor(BllCariKart().cariKartSunucudanGetir()); }, true);
    const Olcum stok = olc([] { QCoro::waitFor(BllStokKarti().stoKartiSunucudanGetir()); }, true);
    sonuc.denetle(sayi("M_CLCARD") == cariSayisi && sayi("M_ITEMS") == stokSayisi
            && sayi("M_ITEM_UNIT") == 2 * stokSayisi && sayi("M_ITEM_PRICE_LIST") == 2 * stokSayisi,
        QStringLiteral("row counts after the first download"));
    sonuc.denetle(ornekDogru(QStringLiteral("M_CLCARD"), cariSayisi, false, BenchVeri::ref)
            && ornekDogru(QStringLiteral("M_ITEMS"), stokSayisi, false, BenchVeri::ref)
            && ornekDogru(QStringLiteral("M_ITEM_UNIT"), 2 * stokSayisi, false, BenchVeri::birimRef)
            && ornekDogru(QStringLiteral("M_ITEM_PRICE_LIST"), 2 * stokSayisi, false, BenchVeri::fiyatRef),
        QStringLiteral("sample values after the first download"));
    {
        // the file as the catalogue leaves it, journal written back
        KavSql::calistir(veritabani(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        const qint64 bayt = QFileInfo(KavSqlite::veritabaniYolu()).size();
        std::printf("database file after the first download: %.1f MiB, %.0f bytes per item (with its customers' share)\n",
            bayt / 1048576.0, double(bayt) / stokSayisi);
    }

    const Olcum cariG = olc([] { QCoro::waitFor(BllCariKart().cariKartSunucudanGetir()); }, true);
    const Olcum stokG = olc([] { QCoro::waitFor(BllStokKarti().stoKartiSunucudanGetir()); }, true);
    sonuc.denetle(sayi("M_CLCARD") == cariSayisi && sayi("M_ITEMS") == stokSayisi
            && sayi("M_ITEM_UNIT") == 2 * stokSayisi && sayi("M_ITEM_PRICE_LIST") == 2 * stokSayisi,
        QStringLiteral("row counts after the update"));
    sonuc.denetle(ornekDogru(QStringLiteral("M_CLCARD"), cariSayisi, true, BenchVeri::ref)
            && ornekDogru(QStringLiteral("M_ITEMS"), stokSayisi, true, BenchVeri::ref)
            && ornekDogru(QStringLiteral("M_ITEM_UNIT"), 2 * stokSayisi, true, BenchVeri::birimRef)
            && ornekDogru(QStringLiteral("M_ITEM_PRICE_LIST"), 2 * stokSayisi, true, BenchVeri::fiyatRef),
        QStringLiteral("sample values after the update"));
    bosalt();

    const QList<QPair<QString, QString>> cariListe { { QStringLiteral("SP_CLCARD_LIST_NON_INTEGRATION"),
        QStringLiteral("M_CLCARD") } };
    const QList<QPair<QString, QString>> stokListe { { QStringLiteral("SP_ITEMS_LIST_NON_INTEGRATION"),
                                                         QStringLiteral("M_ITEMS") },
        { QStringLiteral("SP_PRC_LIST_NON_INTEGRATION"), QStringLiteral("M_ITEM_PRICE_LIST") },
        { QStringLiteral("SP_ITMUNITA_LIST_NON_INTEGRATION"), QStringLiteral("M_ITEM_UNIT") } };
    auto guncelListe = [](QList<QPair<QString, QString>> l) {
        for (auto &p : l)
            p.first.replace(QStringLiteral("NON_INTEGRATION"), QStringLiteral("UPDATED"));
        return l;
    };
    qsizetype cariBoy = 0, stokBoy = 0;
    const Olcum tabanCari = olc([&] {
        const QByteArray b = servis.al(QStringLiteral("/bench/govde/cari/1"));
        cariBoy = b.size();
        taban(b, cariListe, false);
    });
    const Olcum tabanStok = olc([&] {
        const QByteArray b = servis.al(QStringLiteral("/bench/govde/stok/1"));
        stokBoy = b.size();
        taban(b, stokListe, false);
    });
    const Olcum tabanCariG
        = olc([&] { taban(servis.al(QStringLiteral("/bench/govde/cari/2")), guncelListe(cariListe), true); });
    const Olcum tabanStokG
        = olc([&] { taban(servis.al(QStringLiteral("/bench/govde/stok/2")), guncelListe(stokListe), true); });

    // The save's floor: the same saves, every 20 ms, with no download writing. What a save
    // waits here is its own write and the disk's sync alone; the floors' journal written back
    // first, as each download leaves it.
    KavSql::calistir(veritabani(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const Olcum yalniz = olc(
        [] {
            QEventLoop dongu;
            QTimer::singleShot(20000, &dongu, &QEventLoop::quit);
            dongu.exec();
        },
        true);

    const double cariMiB = cariBoy / 1048576.0, stokMiB = stokBoy / 1048576.0;
    std::printf("answer: %d customers (%d columns) %.1f MiB; %d items, %d units, %d prices %.1f MiB\n", cariSayisi,
        int(BenchVeri::kolonlar(QStringLiteral("M_CLCARD")).size()), cariMiB, stokSayisi, 2 * stokSayisi,
        2 * stokSayisi, stokMiB);
    std::printf("                          download ms   floor ms   ratio   peak over start MiB (download / floor)   "
                "longest UI stall ms   saves, longest wait ms (of it for the lock)   longest once locked ms\n");
    const auto yaz = [](const char *ad, const Olcum &o, const Olcum &t) {
        std::printf("%-25s %11.1f %10.1f %7.2f   %8.1f / %8.1f %20.1f %8d %13.1f (%6.1f) %13.1f\n", ad, o.ms, t.ms,
            o.ms / t.ms, o.tepeMiB, t.tepeMiB, o.durusMs, o.kayitSayisi, o.kayitMs, o.kilitMs, o.kendiMs);
    };
    yaz("customers, all new", cari, tabanCari);
    yaz("items, all new", stok, tabanStok);
    yaz("customers, half changed", cariG, tabanCariG);
    yaz("items, half changed", stokG, tabanStokG);
    std::printf("saves alone, no download: %d saves, longest wait %.1f ms\n", yalniz.kayitSayisi, yalniz.kayitMs);
    const double oran = (cari.ms + stok.ms) / (tabanCari.ms + tabanStok.ms);
    const double oranG = (cariG.ms + stokG.ms) / (tabanCariG.ms + tabanStokG.ms);
    sonuc.hedef(oran <= 1.3, QStringLiteral("new rows: time %1x the floor (<= 1.3x)").arg(oran, 0, 'f', 2));
    sonuc.hedef(oranG <= 1.3, QStringLiteral("changed rows: time %1x the floor (<= 1.3x)").arg(oranG, 0, 'f', 2));
    // each download against its own floor too: the items' large share would hide the customers'
    const std::pair<const char *, std::pair<const Olcum *, const Olcum *>> tekler[] = {
        { "customers, all new", { &cari, &tabanCari } },
        { "items, all new", { &stok, &tabanStok } },
        { "customers, half changed", { &cariG, &tabanCariG } },
        { "items, half changed", { &stokG, &tabanStokG } },
    };
    for (const auto &[ad, olcumler] : tekler) {
        const double o = olcumler.first->ms / olcumler.second->ms;
        sonuc.hedef(o <= 1.3, QStringLiteral("%1: time %2x its floor (<= 1.3x)").arg(QLatin1String(ad)).arg(o, 0, 'f', 2));
    }
    const double durus = std::max({ cari.durusMs, stok.durusMs, cariG.durusMs, stokG.durusMs });
    sonuc.hedef(durus < 50, QStringLiteral("longest UI-thread stall during the downloads %1 ms (< 50 ms)").arg(durus, 0, 'f', 1));
    const double kayit = std::max({ cari.kayitMs, stok.kayitMs, cariG.kayitMs, stokG.kayitMs });
    sonuc.hedef(kayit < 50,
        QStringLiteral("longest wait of a save made during the downloads %1 ms (< 50 ms; the same saves alone %2 ms)")
            .arg(kayit, 0, 'f', 1)
            .arg(yalniz.kayitMs, 0, 'f', 1));
    sonuc.hedef(cari.tepeMiB < 0.5 * cariMiB,
        QStringLiteral("customers: peak %1 MiB over start for a %2 MiB answer (< 0.5x)")
            .arg(cari.tepeMiB, 0, 'f', 1)
            .arg(cariMiB, 0, 'f', 1));
    sonuc.hedef(stok.tepeMiB < 0.5 * stokMiB,
        QStringLiteral("items: peak %1 MiB over start for a %2 MiB answer (< 0.5x)")
            .arg(stok.tepeMiB, 0, 'f', 1)
            .arg(stokMiB, 0, 'f', 1));
    return sonuc.cikis();
}
