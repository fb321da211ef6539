// The sync fault test's cycles for as long as one likes: documents, collections, count slips,
// warehouse transfer and other material lines are saved between cycles, two pushes, a count
// send and a warehouse transfer run at once, then an other material slip goes, against an honest
// fake ERP behind a network that fails half the requests (dropped after storing, 500, broken
// body, slow answer), and now and then the client restarts between a push and the next state
// check. At the end the faults stop, the client sends until everything is held, and each
// document, collection, count slip and transfer slip must be held by the service exactly
// once, in a
// database that passes its integrity check.
// Arguments: cycles (10,000), seed (20261215). Exit code 1 on any loss, duplicate or damage.
#include "BaseRepository.h"
#include "BekleyenGonderim.h"
#include "BekleyenSatirlar.h"
#include "BenchOrtak.h"
#include "BllDepo.h"
#include "BllStokFis.h"
#include "BllTahsilatOdeme.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "KavSqlOnbellek.h"
#include "KavSqlite.h"
#include "M_ORDER_FICHE.h"
#include "Static.h"
#include "Sync.h"
#include "TestOrtami.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace {
void belgeYap(QRandomGenerator &rng, int sira)
{
    M_ORDER_FICHE b;
    b.setDeger(L("M_TYPE"), qint64(1 + rng.bounded(3)));
    b.setDeger(L("TRCODE"), qint64(8));
    b.setDeger(L("FICHENO"), L("B%1").arg(sira));
    b.setDeger(L("REPORTNET"), 10.0);
    // header and lines in one unit of work, as the entry screen writes them
    VeritabaniIslemi islem(veritabani());
    const qint64 pk = *BaseRepository(L("M_ORDER_FICHE")).insertOrUpdate(b.toJson(), true);
    for (int i = 1 + int(rng.bounded(3)); i > 0; --i)
        BaseRepository(L("M_ORDER_LINE"))
            .insertOrUpdate({ { L("ORDFICHEREF"), pk }, { L("CLIENTREF"), qint64(7) }, { L("AMOUNT"), 1.0 + i } }, true);
    islem.commit();
}

void tahsilatYap(int sira)
{
    const QVariantMap cari { { L("LOGICALREF"), qint64(7) }, { L("CODE"), L("120.07") } };
    QCoro::waitFor(BllTahsilatOdeme().tahsilatOdemeKaydet(
        1, 1, 5.0, cari, QString(), QString(), 0, std::nullopt, L("T%1").arg(sira), false, std::nullopt, QVariant()));
}

// Counted items go in as pending count lines of a shortage (51) or surplus (50), as the
// warehouse zeroing adds them; the quantity counted.
int sayimYap(QRandomGenerator &rng)
{
    int miktar = 0;
    for (int i = 1 + int(rng.bounded(3)); i > 0; --i) {
        const qint64 stok = 1 + rng.bounded(5);
        const int m = 1 + int(rng.bounded(4));
        const QVariantMap urun { { L("LOGICALREF"), stok }, { L("UNITLINEREF"), 1 }, { L("NAME"), L("S%1").arg(stok) },
            { L("VAT"), 18.0 }, { L("CIKIS"), 0.0 } };
        if (QCoro::waitFor(BllStokFis().sayimDetayEkle(urun, m, rng.bounded(2) ? 51 : 50)).kod() == 1)
            miktar += m;
    }
    return miktar;
}

// The zeroing's send: a slip for the surplus lines and then one for the shortage lines, each
// send carrying every slip still on the machine.
QCoro::Task<void> sayimGonder()
{
    co_await BllStokFis().syncStokFisIslemleri(3, 0, 50, LINE_DETAILS());
    co_await BllStokFis().syncStokFisIslemleri(3, 0, 51, LINE_DETAILS());
}

// The warehouse transfer screen's pending lines and its kept send.
constexpr qint64 transferSatirlari = BekleyenSatirlar::sabitKimlik(BekleyenTur::DepoTransferi);
const QString transferAnahtari = QStringLiteral("soakDepoTransferi");

int transferSatiriSayisi()
{
    QSqlQuery q = KavSql::calistir(veritabani(),
        L("select count(*) from M_ORDER_LINE where ORDFICHEREF = %1 and CLIENTREF = -1").arg(transferSatirlari));
    return q.next() ? q.value(0).toInt() : 0;
}

// Lines added as the screen scans them; the quantity added.
int transferSatiriYap(QRandomGenerator &rng)
{
    int miktar = 0;
    for (int i = 1 + int(rng.bounded(3)); i > 0; --i) {
        const int m = 1 + int(rng.bounded(4));
        BaseRepository(L("M_ORDER_LINE"))
            .insertOrUpdate({ { L("ORDFICHEREF"), transferSatirlari }, { L("CLIENTREF"), qint64(-1) },
                                { L("TRCODE"), qint64(25) }, { L("STOCKREF"), qint64(1 + rng.bounded(5)) },
                                { L("AMOUNT"), double(m) } },
                true);
        miktar += m;
    }
    return miktar;
}

// The screen's save press: the kept slip goes again as it went, else a new slip takes the
// lines; nothing goes without either. Counts the slips made.
QCoro::Task<void> transferGonder(int *yapilan)
{
    const bool bekleyen = BekleyenGonderim(transferAnahtari).bekliyor();
    if (!bekleyen && transferSatiriSayisi() == 0)
        co_return;
    if (!bekleyen)
        ++*yapilan;
    DepoTransferSecenekleri s;
    s.siparisID = transferSatirlari;
    s.satirSahibi = -1;
    s.bekleyenAnahtari = transferAnahtari;
    co_await BllDepo().depoTransferi(1, 2, LINE_DETAILS(), std::move(s));
}

// An other material slip's lines (a consumption slip, 12, in warehouse 2) as its screen scans
// them; the quantity added.
int malzemeSatiriYap(QRandomGenerator &rng)
{
    int miktar = 0;
    for (int i = 1 + int(rng.bounded(3)); i > 0; --i) {
        const int m = 1 + int(rng.bounded(4));
        BaseRepository(L("M_ORDER_LINE"))
            .insertOrUpdate({ { L("ORDFICHEREF"), BekleyenSatirlar::sabitKimlik(BekleyenTur::DigerMalzeme) },
                                { L("CLIENTREF"), qint64(-1) }, { L("TRCODE"), qint64(12) },
                                { L("STOCKREF"), qint64(1 + rng.bounded(5)) }, { L("AMOUNT"), double(m) } },
                true);
        miktar += m;
    }
    return miktar;
}

// The material screen's send: a slip of its lines, each stored slip in its own request.
QCoro::Task<void> malzemeGonder()
{
    StokFisSecenekleri s;
    s.reddedilirseGeriAl = true;
    co_await BllStokFis().syncStokFisIslemleri(2, 2, 12, LINE_DETAILS(), std::move(s));
}

void yenidenAc()
{
    KavSql::baglantiyiKapat(veritabani());
    KavSqlite().createAndOpenDatabase();
}

QStringList anahtarlar(const QString &sql)
{
    QStringList l;
    QSqlQuery q = KavSql::calistir(veritabani(), sql);
    while (q.next())
        l << q.value(0).toString();
    return l;
}

QSet<QString> kume(const QVariant &liste)
{
    QSet<QString> s;
    for (const QVariant &v : liste.toList())
        s.insert(v.toString());
    return s;
}
} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    const int dongu = Bench::sayiArgumani(argc, argv, 1, 10000);
    const quint32 tohum = quint32(Bench::sayiArgumani(argc, argv, 2, 20261215));
    TestOrtami ortam;
    // Every count slip made, by its key, in the same transaction as the slip: one the send
    // removes after the service took it is still known here.
    KavSql::calistir(veritabani(), L("create table SOAK_SAYIM (GUID text)"));
    KavSql::calistir(veritabani(),
        L("create trigger SOAK_SAYIM_KAYDI after insert on M_ORDER_FICHE when new.M_TYPE = 98 "
          "begin insert into SOAK_SAYIM (GUID) values (new.GUID); end"));

    Bench::ServisSureci servis({ L("ariza"), QString::number(tohum) });
    if (!servis.hazir()) {
        std::printf("the service did not start\n");
        return 2;
    }
    KavLocalStorage().storageServisBilgisiEkle({ { L("Adres"), servis.adres() } });
    Static::baglantiDurumuNotifier().setValue(true);
    servisVersiyonu() = L("5.1.0");
    const int eskiZamanAsimi = KavHttp::servisZamanAsimiMs;
    KavHttp::servisZamanAsimiMs = 20;

    QRandomGenerator rng(tohum ^ 0x5eed);
    auto birinci = std::make_unique<Sync>();
    auto ikinci = std::make_unique<Sync>();
    int belgeSayisi = 0, tahsilatSayisi = 0, sayimGonderimi = 0, yenidenBaslama = 0, transferYapilan = 0;
    qint64 sayilanMiktar = 0, transferMiktari = 0, malzemeMiktari = 0;
    QElapsedTimer saat;
    saat.start();
    for (int d = 0; d < dongu; ++d) {
        for (int i = int(rng.bounded(3)); i > 0; --i)
            belgeYap(rng, ++belgeSayisi);
        for (int i = int(rng.bounded(2)); i >= 0 && rng.bounded(3) > 0; --i)
            tahsilatYap(++tahsilatSayisi);
        const bool sayim = rng.bounded(3) == 0;
        if (sayim)
            sayilanMiktar += sayimYap(rng);
        // lines join the transfer screen only while no send of it is under way
        if (rng.bounded(3) == 0)
            transferMiktari += transferSatiriYap(rng);
        // Two screens push at once; the second is turned away while the first runs. A count
        // goes out meanwhile on its own road.
        auto a = birinci->sunucuyaGonder();
        auto b = ikinci->sunucuyaGonder();
        std::optional<QCoro::Task<void>> c;
        if (sayim) {
            c.emplace(sayimGonder());
            sayimGonderimi += 2;
        }
        auto t = transferGonder(&transferYapilan);
        QCoro::waitFor(std::move(a));
        QCoro::waitFor(std::move(b));
        if (c)
            QCoro::waitFor(std::move(*c));
        QCoro::waitFor(std::move(t));
        if (rng.bounded(4) == 0) {
            malzemeMiktari += malzemeSatiriYap(rng);
            QCoro::waitFor(malzemeGonder());
            ++sayimGonderimi;
        }
        // The program restarts before the state check of the next push.
        if (rng.bounded(10) == 0) {
            birinci = std::make_unique<Sync>();
            ikinci = std::make_unique<Sync>();
            yenidenAc();
            ++yenidenBaslama;
        }
        if ((d + 1) % 1000 == 0) {
            std::printf("%d cycles, %.0f s\n", d + 1, saat.elapsed() / 1000.0);
            std::fflush(stdout);
        }
    }
    servis.al(L("/bench/ariza/kapat"));
    KavHttp::servisZamanAsimiMs = eskiZamanAsimi;
    QTest::qWait(100);
    // Pushes until nothing is left unsent; the state check after the last one brings the
    // service's numbers.
    for (int i = 0; i < 20; ++i)
        QCoro::waitFor(birinci->sunucuyaGonder());
    const auto tek = [](const QString &sql) {
        QSqlQuery q = KavSql::calistir(veritabani(), sql);
        return q.next() ? q.value(0) : QVariant();
    };
    // A count slip a failed send kept goes with the next send, which makes a slip of its own.
    for (int i = 0; i < 20 && tek(L("select count(*) from M_ORDER_FICHE where M_TYPE = 98")).toInt() > 0; ++i) {
        QCoro::waitFor(BllStokFis().syncStokFisIslemleri(3, 0, 50, LINE_DETAILS()));
        ++sayimGonderimi;
    }
    for (int i = 0; i < 20 && (BekleyenGonderim(transferAnahtari).bekliyor() || transferSatiriSayisi() > 0); ++i)
        QCoro::waitFor(transferGonder(&transferYapilan));
    const double sure = saat.elapsed() / 1000.0;

    const QVariantMap erp = KavJson::parse(servis.al(L("/bench/anahtarlar"))).toMap();
    const QSet<QString> erpBelge = kume(erp.value(L("belgeler")));
    const QSet<QString> erpTahsilat = kume(erp.value(L("tahsilatlar")));
    const QSet<QString> erpSayim = kume(erp.value(L("sayimlar")));
    const QStringList yerelBelge = anahtarlar(L("select GUID from M_ORDER_FICHE where M_TYPE <> 98"));
    const QStringList yerelTahsilat = anahtarlar(L("select SPEC_FIELD3 from M_COLLECTION_PAYMENT"));
    const QStringList yerelSayim = anahtarlar(L("select GUID from SOAK_SAYIM"));
    const QSet<QString> belgeKumesi(yerelBelge.cbegin(), yerelBelge.cend());
    const QSet<QString> tahsilatKumesi(yerelTahsilat.cbegin(), yerelTahsilat.cend());
    const QSet<QString> sayimKumesi(yerelSayim.cbegin(), yerelSayim.cend());
    // lost: a row made here the service does not hold; duplicated: two local rows of one key,
    // or a row the service holds that was never made here
    const auto kayipSay = [](const QSet<QString> &yerel, const QSet<QString> &servis) { return int((yerel - servis).size()); };
    const auto ciftSay = [](const QStringList &yerel, const QSet<QString> &kume, const QSet<QString> &servis) {
        return int(yerel.size() - kume.size() + (servis - kume).size());
    };
    const int sayimKayip = kayipSay(sayimKumesi, erpSayim);
    const int sayimCift = ciftSay(yerelSayim, sayimKumesi, erpSayim);

    const int gitmeyen = tek(L("select count(*) from M_ORDER_FICHE where M_TYPE <> 98 and IS_SYNC <> 1")).toInt()
        + tek(L("select count(*) from M_COLLECTION_PAYMENT where IS_SYNC <> 1")).toInt();
    // a count slip leaves the machine once the service took it, and no counted line stays behind
    const int kalanSayim = tek(L("select count(*) from M_ORDER_FICHE where M_TYPE = 98")).toInt()
        + tek(L("select count(*) from M_ORDER_LINE where ORDFICHEREF = -98 and TRCODE in (50, 51)")).toInt()
        + tek(L("select count(*) from M_ORDER_LINE where ORDFICHEREF = %1 and TRCODE = 12")
                  .arg(BekleyenSatirlar::sabitKimlik(BekleyenTur::DigerMalzeme)))
              .toInt();
    const double erpMiktar = erp.value(L("sayimMiktari")).toDouble();
    const QString butunluk = tek(L("PRAGMA integrity_check")).toString();
    // each slip made is held once: fewer is a loss, more a slip booked twice
    const qint64 erpTransfer = erp.value(L("transferler")).toList().size();
    const int transferKayip = int(std::max<qint64>(0, transferYapilan - erpTransfer));
    const int transferCift = int(std::max<qint64>(0, erpTransfer - transferYapilan));
    const int kalanTransfer = transferSatiriSayisi() + (BekleyenGonderim(transferAnahtari).bekliyor() ? 1 : 0);
    const double erpTransferMiktari = erp.value(L("transferMiktari")).toDouble();
    const int kayip = kayipSay(belgeKumesi, erpBelge) + kayipSay(tahsilatKumesi, erpTahsilat) + sayimKayip + transferKayip;
    const int cift = ciftSay(yerelBelge, belgeKumesi, erpBelge) + ciftSay(yerelTahsilat, tahsilatKumesi, erpTahsilat)
        + sayimCift + transferCift;

    Bench::Sonuc sonuc;
    std::printf("seed %u, %d cycles in %.0f s, %d restarts\n", tohum, dongu, sure, yenidenBaslama);
    std::printf("saved %d documents and %d collections; held by the service %lld and %lld\n", belgeSayisi,
        tahsilatSayisi, static_cast<long long>(erpBelge.size()), static_cast<long long>(erpTahsilat.size()));
    std::printf("count and other material slips: %d sent, %lld made, held by the service %lld with %lld lines "
                "of %.0f (%lld counted here, %lld on material slips); lost %d, duplicated %d, resent %lld, left on the machine %d\n",
        sayimGonderimi, static_cast<long long>(yerelSayim.size()), static_cast<long long>(erpSayim.size()),
        erp.value(L("sayimSatiri")).toLongLong(), erpMiktar, static_cast<long long>(sayilanMiktar),
        static_cast<long long>(malzemeMiktari), sayimKayip, sayimCift,
        erp.value(L("tekrarSayim")).toLongLong(), kalanSayim);
    std::printf("slips held under another slip's warehouses: %lld\n", erp.value(L("yanlisDepo")).toLongLong());
    std::printf("transfer slips: %d made, held by the service %lld with %.0f of %lld added; lost %d, duplicated %d, "
                "resent %lld, left on the machine %d\n",
        transferYapilan, static_cast<long long>(erpTransfer), erpTransferMiktari,
        static_cast<long long>(transferMiktari), transferKayip, transferCift, erp.value(L("tekrarTransfer")).toLongLong(),
        kalanTransfer);
    std::printf("lost %d, duplicated %d, not marked sent %d, integrity_check %s, peak memory %.1f MiB\n", kayip, cift,
        gitmeyen, qPrintable(butunluk), Bench::tepeBellekMiB());
    sonuc.denetle(erp.contains(L("belgeler")) && erp.contains(L("tahsilatlar")) && erp.contains(L("sayimlar")),
        L("the service answered with what it holds"));
    sonuc.denetle(yerelBelge.size() == belgeSayisi && yerelTahsilat.size() == tahsilatSayisi,
        L("every saved row is still on the machine"));
    sonuc.denetle(yerelSayim.size() == sayimGonderimi, L("each count or material send made one slip"));
    sonuc.denetle(kalanSayim == 0, L("no count slip or counted line left on the machine"));
    sonuc.denetle(std::llround(erpMiktar) == sayilanMiktar + malzemeMiktari,
        L("every counted and other material quantity held once"));
    sonuc.denetle(erp.value(L("yanlisDepo")).toLongLong() == 0, L("each slip held with its own warehouses"));
    sonuc.denetle(kalanTransfer == 0, L("no transfer line or kept transfer left on the machine"));
    sonuc.denetle(std::llround(erpTransferMiktari) == transferMiktari, L("every transferred quantity held once"));
    sonuc.denetle(kayip == 0, L("nothing lost"));
    sonuc.denetle(cift == 0, L("nothing duplicated"));
    sonuc.denetle(gitmeyen == 0, L("everything marked sent"));
    sonuc.denetle(butunluk == QLatin1String("ok"), L("integrity_check ok"));
    return sonuc.cikis();
}
