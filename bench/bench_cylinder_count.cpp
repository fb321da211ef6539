// Warehouse cylinder count. 100,000 local cards (first argument), 5,000 cylinders the service
// records in the warehouse (second argument) and 5,000 scans (third): p95 of one scan through
// the count screen itself (card search, the expected check, line add, the line read and drawn
// below the others), every tenth scan a cylinder not recorded there, and how the last scans
// compare with the first; then the approval's split of the count's lines against the expected
// ones (fourth argument: its runs). Floor in the same run, per scan: the exact-serial card
// lookup, a hash set lookup of the expected serials, a bare INSERT of the line and a bare
// SELECT of that line into a map.
// Arguments: cards (100000), expected (5000), scans (5000), split runs (30).
#include "BenchOrtak.h"
#include "FakeService.h"
#include "BllTupKimlikKarti.h"
#include "BllViewStokKarti.h"
#include "DosyaKonumlari.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "KavTarih.h"
#include "Static.h"
#include "TupKimlikKartiSayimBack.h"
#include "TupKimlikKartiSayimModeli.h"
#include "TupKimlikKartiSayimPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

// Runs one statement of the set-up or the clean-up on the benchmark's database, with the values
// bound in the order of the question marks.
void sql(const char *metin, const QVariantList &degerler = {})
{
    KavSql::calistir(veritabani(), L(metin), degerler);
}

QString seriNo(int id)
{
    // IDs start at 1 but serial numbers at 0: ID 1 is S0000000 and ID 5001 is S0005000. The cards,
    // the service's list and the scans all take their serials from here, so they match by
    // construction.
    return QStringLiteral("S%1").arg(id - 1, 7, 10, QLatin1Char('0'));
}

// Adds one movement type, with kod as both its name and its short code. A positive muSonraki is
// written as the single entry of its "MU" list of next stages.
void hareket(qint64 id, const char *kod, qint64 giris, qint64 doluluk, qint64 muSonraki)
{
    // Stays an invalid QVariant when there is no next stage, and is then bound as SQL NULL instead
    // of as an empty list.
    QVariant json;
    if (muSonraki > 0)
        json = QString::fromUtf8(KavJson::yaz(QVariantMap { { L("MU"),
            QVariantList { QVariantMap { { L("oncelik"), 1 }, { L("id"), muSonraki }, { L("doluluk_durumu"), 1 },
                { L("giris_cikis"), 0 } } } } }));
    sql("insert into M_SBT_TUP_HAREKET (ID, ADI, KISA_KOD, GIRIS_CIKIS, DOLULUK_DURUMU, FA_ICON, CSS_CLASS, "
        "MODUL_KODU, SONRAKI_ASAMA_JSON) values (?,?,?,?,?,'fa fa-truck','danger-color','MU',?)",
        { id, L(kod), L(kod), giris, doluluk, json });
}

// Writes cards 1 to adet, all of the same stock and in the same warehouse, with a test date 400
// days ahead.
void kartlariYaz(int adet)
{
    const QDateTime simdi = QDateTime::currentDateTime();
    QSqlDatabase &db = veritabani();
    // Without the surrounding transaction each insert would be a commit of its own, which would
    // dominate the set-up and so the whole-run time checked at the end.
    db.transaction();
    QSqlQuery q(db);
    q.prepare(L("insert into M_TUP_KIMLIK_KARTI (ID, SERI_NO, TUP_STOK_ID, TUP_STOK_ADI, SERI_NO_URETICI, "
                "GELECEK_TEST_TARIHI, HAREKET_DURUM_ID, SON_DURUM_DEPO_ID, SON_DURUM_DEPO) values (?,?,?,?,?,?,?,?,?)"));
    for (int i = 1; i <= adet; ++i) {
        q.addBindValue(i);
        q.addBindValue(seriNo(i));
        q.addBindValue(20);
        q.addBindValue(L("OKSİJEN 10L"));
        q.addBindValue(QStringLiteral("U%1").arg(i));
        q.addBindValue(KavTarih::from(simdi.addDays(400)).yaz());
        q.addBindValue(5);
        // Warehouse 3 is also the one being counted. The strangers' cards carry it too, so what
        // makes a cylinder a stranger is its absence from the service's list, not its card.
        q.addBindValue(3);
        q.addBindValue(L("MERKEZ"));
        q.exec();
    }
    db.commit();
}

} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    // Started before the set-up, so the whole-run target also covers creating the database and
    // writing the cards.
    QElapsedTimer butun;
    butun.start();
    QApplication app(argc, argv);
    const int kartSayisi = Bench::sayiArgumani(argc, argv, 1, 100000);
    const int beklenenSayisi = Bench::sayiArgumani(argc, argv, 2, 5000);
    const int taramaSayisi = Bench::sayiArgumani(argc, argv, 3, 5000);
    const int ayrimTekrari = Bench::sayiArgumani(argc, argv, 4, 30);
    // every tenth scan is a stranger: the scans of recorded cylinders must fit among them,
    // and the strangers among the cards past them
    const int yabanci = taramaSayisi / 10;
    // Integer division matches the loop below, which treats scans 9, 19, 29 and so on as
    // strangers: 5,000 scans give 500 strangers and 4,500 recorded cylinders.
    const int kayitli = taramaSayisi - yabanci;
    // With the defaults, 4,500 fits into the 5,000 expected and 5,000 + 500 into the 100,000
    // cards. A run that does not fit ends here, before a database is created.
    if (kayitli > beklenenSayisi || beklenenSayisi + yabanci > kartSayisi) {
        std::printf("too many scans for the expected cylinders and cards\n");
        return 2;
    }
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    Static::dilDosyasiYukle(QStringLiteral("tr"));
    KavLocalStorage().setLocalStorageString(
        QStringLiteral("personel"), QStringLiteral(R"({"ID":5,"AUTH_ID":1,"WAREHOUSE_REF":3})"));
    sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1,'AD','ADET',1)");
    // Stock 20 is the one every card points to. Its unit row below ties it to unit 1.
    sql("insert into M_ITEMS (LOGICALREF, CODE, NAME, SPECODE, KALAN, CIKIS) values "
        "(20,'T10','OKSİJEN 10L','TUP',1e9,1e9)");
    sql("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values (201,20,1,1,1)");
    BllViewStokKarti().createStokKartiView(false);
    // The cards stand at movement 5, whose next stage is 22. Movement 22 has none, so it can be
    // written after the row that names it.
    hareket(5, "DDD", 0, 1, 22);
    hareket(22, "MDC", 0, 1, 0);
    kartlariYaz(kartSayisi);

    Bench::Sonuc sonuc;
    // the recorded cylinders as the service lists them: cards 1..expected
    QVariantList beklenenler;
    beklenenler.reserve(beklenenSayisi);
    QSet<QString> beklenenSeriler;
    // The service's answer and the floor's hash set are filled in the same pass, so the screen and
    // the floor judge a serial against the same cylinders.
    for (int i = 1; i <= beklenenSayisi; ++i) {
        beklenenler << QVariantMap { { L("ID"), i }, { L("SERI_NO"), seriNo(i) }, { L("TUP_STOK_ADI"), L("OKSİJEN 10L") } };
        beklenenSeriler.insert(seriNo(i));
    }
    FakeService servis;
    servis.sonucVer(L("/api/TupKimlikKarti/TupKimlikKartiAra"), 1, beklenenler);
    // The fake service's address and the connection state are set before the page exists, because
    // the page fetches the recorded cylinders when it opens.
    KavLocalStorage().storageServisBilgisiEkle({ { L("Adres"), servis.adres() } });
    Static::baglantiDurumuNotifier().setValue(true);

    // the screen as a warehouse count opens it: the recorded cylinders fetched and listed
    const QVariantMap depo { { L("NR"), 3 }, { L("NAME"), L("MERKEZ") } };
    TupKimlikKartiSayimPage sayfa(depo, std::nullopt);
    sayfa.resize(1280, 800);
    sayfa.show();
    TupKimlikKartiSayimPageState &s = sayfa.state();
    // findChild gives null when no child has that name and type. The check below records it, and
    // later uses test the pointer first, so the run can go on to report it.
    auto *beklenenListe = sayfa.findChild<QListView *>(L("beklenenSatirlari"));
    auto *satirListe = sayfa.findChild<QListView *>(L("sayimSatirlari"));
    sonuc.denetle(beklenenListe && satirListe, L("the screen lists the recorded cylinders and the lines"));
    // The page is already built and shown when this clock starts, so the figure is the time spent
    // waiting for the list to arrive and fill.
    const double acilis = Bench::sure([&] {
        QElapsedTimer t;
        t.start();
        // Waits for both the state's flag and the list's rows, since the data can be there before
        // the view shows it. After 120 seconds the loop gives up, and the check below decides
        // whether the fetch succeeded.
        while ((!s.beklenenlerAlindi || !beklenenListe || beklenenListe->model()->rowCount() < beklenenSayisi)
            && t.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
    });
    sonuc.denetle(s.beklenenlerAlindi && s.beklenenler.size() == beklenenSayisi, L("the recorded cylinders fetched"));
    QLabel *satirSayisi = sayfa.findChild<QLabel *>(L("satirSayisi"));
    sonuc.denetle(satirSayisi, L("the screen shows its line count"));

    // the scan's card search, run again after it, to show where its time goes
    TupAramaFiltresi filtre;
    // Takes over the page's own search parameters, so the repeated search asks the same question
    // as the scan did.
    filtre.parametreler = s.aramaParametreleri;
    const BllTupKimlikKarti kartlar;
    QList<double> aramaParca;
    QList<double> tarama, taban, kartTaban, kumeTaban, eklemeTaban, okumaTaban;
    // Two separate counters, so no serial is scanned twice. Scans 0 to 8 take cards 1 to 9, scan 9
    // takes card 5001, scan 10 goes on with card 10.
    int sonrakiKayitli = 1, sonrakiYabanci = beklenenSayisi + 1;
    for (int i = 0; i < taramaSayisi; ++i) {
        const bool bilinen = i % 10 != 9;
        const int id = bilinen ? sonrakiKayitli++ : sonrakiYabanci++;
        const QString seri = seriNo(id);
        // Goes in where a user's scan would: the text is put into the state and the screen's own
        // search is awaited.
        tarama << Bench::sure([&] {
            s.aramaMetni = seri;
            QCoro::waitFor(s.tupStokAra());
            // what the scan changed on the screen is laid out and drawn
            QCoreApplication::processEvents();
        });
        // Checked after every scan, so a line that is missing or doubled shows at the scan that
        // caused it.
        sonuc.denetle(s.satirlar.size() == i + 1, L("the scan's line added to the count"));
        // value() returns an empty map for an index out of range, so a scan that added nothing
        // fails the check instead of crashing.
        sonuc.denetle(s.satirlar.value(s.satirlar.size() - 1).value(L("SPECODE2")).toString() == seri,
            L("the scanned cylinder is the count's last line"));
        sonuc.denetle(satirSayisi && satirSayisi->text() == QString::number(i + 1), L("the screen's line count"));
        QList<QVariantMap> bulunan;
        // Timed on its own and reported beside the scan. It is not subtracted from the scan's
        // time.
        aramaParca << Bench::sure([&] { bulunan = kartlar.tupKimlikKartiAra(seri, filtre); });
        sonuc.denetle(bulunan.size() == 1, L("one card for the serial"));

        double k = 0, h = 0, e = 0, o = 0;
        // The floor's four parts are timed one by one, so that the report can show each as well as
        // their sum. Preparing the statement is inside the clock in all three SQL parts.
        k = Bench::sure([&] {
            QSqlQuery q(veritabani());
            q.prepare(L("select * from M_TUP_KIMLIK_KARTI where SERI_NO=?"));
            q.addBindValue(seri);
            q.exec();
            sonuc.denetle(q.next(), L("the bare lookup finds the card"));
        });
        bool varMi = false;
        h = Bench::sure([&] { varMi = beklenenSeriler.contains(seri); });
        // Checked outside the clock, because the set lookup is so short that the check would
        // distort it.
        sonuc.denetle(varMi == bilinen, L("the set knows the recorded cylinders"));
        qint64 satirNo = -1;
        // No transaction is open here, so the INSERT carries its own commit.
        e = Bench::sure([&] {
            QSqlQuery q(veritabani());
            // The document key -71 marks the floor's line, so that the delete further down can
            // find it again.
            q.prepare(L("insert into M_ORDER_LINE (ORDFICHEREF, CLIENTREF, STOCKREF, UOMREF, AMOUNT, SPECODE, SPECODE2, "
                        "TKK_ID, TRCODE, TUP_SAYIM_YENI_DEPO, TUP_SAYIM_YENI_CARI, TUP_SAYIM_DURUM) "
                        "values (-71, -1, 20, 1, 1, 'TUP', ?, ?, 8, 3, -1, ?)"));
            q.addBindValue(seri);
            q.addBindValue(id);
            // The same marks as in the count's lines, where the recorded cylinders are later
            // counted by the value 1.
            q.addBindValue(bilinen ? 1 : 2);
            q.exec();
            // For an SQLite table this is the new row's rowid, which is what the SELECT below
            // searches by.
            satirNo = q.lastInsertId().toLongLong();
        });
        o = Bench::sure([&] {
            QSqlQuery q(veritabani());
            q.prepare(L("select * from M_ORDER_LINE where rowid=?"));
            q.addBindValue(satirNo);
            q.exec();
            // Read before next(), so it serves for the column names and their number. The values
            // come from the query once it stands on the row.
            const QSqlRecord r = q.record();
            QVariantMap m;
            if (q.next())
                for (int c = 0; c < r.count(); ++c)
                    m.insert(r.fieldName(c), q.value(c));
            sonuc.denetle(m.value(L("SPECODE2")).toString() == seri, L("the bare read finds the line"));
        });
        // Removed outside the clock after every scan, so the floor's lines do not pile up in the
        // table that the screen's next scan writes to.
        sql("delete from M_ORDER_LINE where ORDFICHEREF=-71");
        kartTaban << k;
        kumeTaban << h;
        eklemeTaban << e;
        okumaTaban << o;
        // Summed per scan, so the floor's p95 is that of whole scans. The p95s of the parts,
        // printed separately, need not add up to it.
        taban << k + h + e + o;
    }
    int stabil = 0;
    for (const QVariantMap &satir : s.satirlar)
        stabil += satir.value(L("TUP_SAYIM_DURUM")).toLongLong() == 1;
    // Strangers stay in the count but without this mark, so 4,500 of the 5,000 lines are expected
    // to have it.
    sonuc.denetle(stabil == kayitli, L("the recorded cylinders marked as found"));
    sonuc.denetle(satirListe && satirListe->model()->rowCount() == taramaSayisi, L("a row listed per line"));
    if (satirListe) {
        // the last line is shown where the list ends
        satirListe->scrollToBottom();
        // Lets the list carry out the scroll and its layout before the position of the last row is
        // read.
        QCoreApplication::processEvents();
        const QModelIndex son = satirListe->model()->index(taramaSayisi - 1, 0);
        // visualRect is in viewport coordinates, so it can be compared with the viewport's own
        // rectangle. A last row that is partly visible is enough.
        sonuc.denetle(satirListe->viewport()->rect().intersects(satirListe->visualRect(son))
                && son.data(TupKimlikKartiSayimModeli::SeriRol).toString() == s.satirlar.last().value(L("SPECODE2")).toString(),
            L("the last line in the list, after the others"));
    }
    // the lines kept scan by scan are those a fresh read of the count gives
    {
        // A second state for the same warehouse reads the lines from the database. Comparing the
        // lists compares the order of the lines and every field, so a value kept differently in
        // memory would show.
        TupKimlikKartiSayimPageState taze(depo, std::nullopt);
        QCoro::waitFor(taze.detayListele());
        sonuc.denetle(taze.satirlar == s.satirlar, L("the count's lines as a fresh read gives them"));
    }

    QList<double> ayrim;
    QList<QVariantMap> beklenenSatirlar;
    // Converted once before the timing, so the split is measured without the cost of unpacking the
    // service's list.
    for (const QVariant &b : std::as_const(beklenenler))
        beklenenSatirlar << b.toMap();
    for (int i = 0; i < ayrimTekrari; ++i) {
        TupKimlikKartiSayimBack::Ayrim a;
        ayrim << Bench::sure([&] { a = TupKimlikKartiSayimBack::ayir(s.satirlar, beklenenSatirlar); });
        // With the defaults the three groups are 4,500 found, 500 new and 500 old. Found and new
        // together make up the scanned lines, found and old the expected ones.
        sonuc.denetle(a.stabilSatirlar.size() == kayitli, L("found: the scanned recorded cylinders"));
        sonuc.denetle(a.yeniSatirlar.size() == yabanci, L("new: the scanned strangers"));
        sonuc.denetle(a.eskiTupler.size() == beklenenSayisi - kayitli, L("old: the recorded ones not scanned"));
    }

    // the first and the last tenth of the scans: a scan's cost does not grow with the count
    const qsizetype onda = std::max<qsizetype>(1, tarama.size() / 10);
    // Medians are used here so that a few slow scans at either end do not pass for growth.
    const double ilkOnda = Bench::medyan(tarama.mid(0, onda));
    const double sonOnda = Bench::medyan(tarama.mid(tarama.size() - onda));
    const double buyume = ilkOnda > 0 ? sonOnda / ilkOnda : 0.0;
    const double pt = Bench::p95(tarama), pf = Bench::p95(taban), pa = Bench::p95(ayrim);
    // Read before the report is printed, so it covers the set-up, the scans and the split runs.
    const double toplamSn = butun.nsecsElapsed() / 1e9;
    std::printf("%d cards, %d expected, %d scans (%d of them not recorded there), %d split runs\n", kartSayisi,
        beklenenSayisi, taramaSayisi, yabanci, ayrimTekrari);
    std::printf("screen opened with the recorded cylinders listed: %.1f ms\n", acilis);
    std::printf("scan: median %.1f ms, p95 %.1f ms, last %.1f ms; floor (lookup, set, INSERT, SELECT): median %.1f ms, "
                "p95 %.1f ms; ratio %.2f\n",
        Bench::medyan(tarama), pt, tarama.value(tarama.size() - 1), Bench::medyan(taban), pf, pf > 0 ? pt / pf : 0.0);
    std::printf("scan median over the first tenth %.2f ms, over the last tenth %.2f ms (%.2fx)\n", ilkOnda, sonOnda,
        buyume);
    std::printf("scan parts p95: card search %.1f ms\n", Bench::p95(aramaParca));
    std::printf("floor p95 by part: lookup %.2f ms, set %.4f ms, INSERT %.2f ms, SELECT %.2f ms\n",
        Bench::p95(kartTaban), Bench::p95(kumeTaban), Bench::p95(eklemeTaban), Bench::p95(okumaTaban));
    std::printf("split of %lld lines against %d expected: median %.2f ms, p95 %.2f ms\n",
        static_cast<long long>(s.satirlar.size()), beklenenSayisi, Bench::medyan(ayrim), pa);
    std::printf("whole run %.1f s\n", toplamSn);
    std::printf("results checked: %s\n", sonuc.dogru ? "yes" : "NO");
    sonuc.hedef(pt < 60, QStringLiteral("scan p95 %1 ms < 60 ms").arg(pt, 0, 'f', 1));
    // Tested by multiplying the floor, so that a floor of zero affects the printed ratio and not
    // the comparison.
    sonuc.hedef(pt <= 2 * pf, QStringLiteral("scan within 2x the floor (%1)").arg(pf > 0 ? pt / pf : 0.0, 0, 'f', 2));
    sonuc.hedef(buyume <= 1.5, QStringLiteral("the last tenth's scans within 1.5x the first tenth's (%1)").arg(buyume, 0, 'f', 2));
    sonuc.hedef(pa < 100, QStringLiteral("split p95 %1 ms < 100 ms").arg(pa, 0, 'f', 2));
    sonuc.hedef(toplamSn < 300, QStringLiteral("whole run %1 s < 300 s").arg(toplamSn, 0, 'f', 1));
    // The checks made along the way and the five targets above go into the same result object,
    // which gives the exit code.
    return sonuc.cikis();
}
