// Cylinder cards. (a) 100,000 local cards (the size is the first argument): the card list's
// own local search into its grid grouped by cylinder type, and the near-test reduction and
// sort of the same rows; floor in the same run: a bare SELECT of those rows into maps plus
// the grid's fill. (b) 10,000 bulk cards (second argument) generated into the bulk page's
// list; floor: a bare loop of Ortak::setStringNumber and the same record build.
// Arguments: cards (100000), bulk cards (10000), runs (10).
#include "BenchOrtak.h"
#include "BllTupKimlikKarti.h"
#include "DosyaKonumlari.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "KavTarih.h"
#include "KwAdvancedTable.h"
#include "M_TUP_KIMLIK_KARTI.h"
#include "Ortak.h"
#include "Static.h"
#include "TopluTupKimlikKartiOlusturPage.h"
#include "TupKimlikKartlariPage.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

// Writes the cards that the list page searches. Card i gets ID i + 1, one of 20 cylinder types and
// a test date between 100 days before now and 629 days after it, so the grid has groups to build
// and the near-test reduction has rows to keep and rows to drop.
void kartlariYaz(int adet)
{
    const QDateTime simdi = QDateTime::currentDateTime();
    QSqlDatabase &db = veritabani();
    // One transaction covers the whole loop. Without it SQLite would commit after each insert, and
    // filling 100,000 rows would take far longer.
    db.transaction();
    QSqlQuery q(db);
    q.prepare(L("insert into M_TUP_KIMLIK_KARTI (ID, SERI_NO, TUP_STOK_ID, TUP_STOK_ADI, SERI_NO_URETICI, "
                "GELECEK_TEST_TARIHI, HAREKET_DURUM_ID, SON_DURUM_DEPO_ID) values (?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < adet; ++i) {
        q.addBindValue(i + 1);
        q.addBindValue(QStringLiteral("S%1").arg(i, 7, 10, QLatin1Char('0')));
        q.addBindValue(i % 20 + 1);
        // The name is built from the same i % 20 + 1 as the type's ID, so the two stay paired:
        // cards 0 and 20 are both type 1, card 19 is type 20.
        q.addBindValue(QStringLiteral("TÜP CİNSİ %1").arg(i % 20 + 1));
        q.addBindValue(QStringLiteral("U%1").arg(i));
        // With i % 730 - 100 as the offset in days, card 0 is 100 days overdue, card 100 falls on
        // today, card 729 is 629 days ahead and card 730 starts again at -100.
        q.addBindValue(KavTarih::from(simdi.addDays(i % 730 - 100)).yaz());
        q.addBindValue(5);
        q.addBindValue(0);
        q.exec();
    }
    db.commit();
}

} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    const int kartSayisi = Bench::sayiArgumani(argc, argv, 1, 100000);
    const int topluSayi = Bench::sayiArgumani(argc, argv, 2, 10000);
    const int tekrar = Bench::sayiArgumani(argc, argv, 3, 10);
    QTemporaryDir dir;
    // The file locations are pointed into the temporary directory before the database is created.
    // QTemporaryDir deletes that directory when main returns.
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    Static::dilDosyasiYukle(QStringLiteral("tr"));
    KavLocalStorage().setLocalStorageString(QStringLiteral("personel"), QStringLiteral(R"({"ID":5,"AUTH_ID":1})"));
    Static::ayarlarJsonSistem().insert(L("ORVIA_AYARLARI"), QVariantMap { { L("TUP_LISTESINI_GOREBILSIN"), true } });
    // The cards are written after the database is open and before the page is built, outside any
    // timing.
    kartlariYaz(kartSayisi);
    Bench::Sonuc sonuc;

    // (a) the list page with a grid grouped by type, searching with an empty text
    TupKimlikKartlariPage sayfa({ 1, { QVariantMap { { L("SERI_NO"), L("X") } } } });
    sayfa.resize(1200, 800);
    sayfa.show();
    // Lets the first show be laid out and painted here, so that its cost does not fall into the
    // first timed search.
    QCoreApplication::processEvents();
    QList<double> arama, yaklasan, taban;
    // Taken once, so that every run reduces the rows against the same instant and part (b)
    // generates from it too.
    const QDateTime simdi = QDateTime::currentDateTime();
    for (int i = 0; i < tekrar; ++i) {
        // The search is a coroutine, and waitFor blocks until it has finished. The event pass
        // after it stays inside the clock so that grid work still queued is counted as well.
        arama << Bench::sure([&] {
            QCoro::waitFor(sayfa.state().ara());
            QCoreApplication::processEvents();
        });
        sonuc.denetle(sayfa.tablo()->dataSource().size() == kartSayisi, L("every card in the grid"));
        QList<QVariantMap> yakin;
        // Works on the rows the search above has just left in the page's state, so it has to come
        // after that search.
        yaklasan << Bench::sure([&] {
            yakin = TupKimlikKartlariPageState::testTarihiYaklasanlar(sayfa.state().satirlar, simdi);
        });
        sonuc.denetle(!yakin.isEmpty() && yakin.size() < kartSayisi, L("some cards near their test"));
        // Equal dates must pass here, because the offsets repeat every 730 cards.
        sonuc.denetle(TupKimlikKartlariPageState::testTarihi(yakin.first())
                <= TupKimlikKartlariPageState::testTarihi(yakin.last()),
            L("earliest first"));

        // The floor fills the same grid as the search, with the same number of rows, and also runs
        // the events inside the clock. What separates the two times is then the page's own work,
        // not the drawing.
        taban << Bench::sure([&] {
            QSqlQuery q(veritabani());
            q.exec(L("select * from M_TUP_KIMLIK_KARTI"));
            QList<QVariantMap> l;
            while (q.next()) {
                const QSqlRecord r = q.record();
                QVariantMap m;
                for (int c = 0; c < r.count(); ++c)
                    m.insert(r.fieldName(c), r.value(c));
                l << m;
            }
            sayfa.tablo()->setDataSource(l);
            QCoreApplication::processEvents();
        });
    }
    // The search and the reduction are timed apart and their p95s are added, so pa + py is a sum
    // of two percentiles, not the percentile of a combined run.
    const double pa = Bench::p95(arama), py = Bench::p95(yaklasan), pt = Bench::p95(taban);
    std::printf("%d cards, %d runs\n", kartSayisi, tekrar);
    std::printf("search into the grouped grid: median %.1f ms, p95 %.1f ms; near-test reduction and sort: median "
                "%.1f ms, p95 %.1f ms; floor: median %.1f ms, p95 %.1f ms; ratio %.2f\n",
        Bench::medyan(arama), pa, Bench::medyan(yaklasan), py, Bench::medyan(taban), pt,
        pt > 0 ? (pa + py) / pt : 0.0);
    sonuc.hedef(pa + py < 2000, QStringLiteral("p95 %1 ms < 2 s").arg(pa + py, 0, 'f', 1));
    // The test multiplies the floor instead of dividing by it, so it needs no guard. The printed
    // ratio does, and shows 0 when the floor is 0.
    sonuc.hedef(pa + py <= 1.5 * pt, QStringLiteral("within 1.5x the floor (%1)").arg(pt > 0 ? (pa + py) / pt : 0.0, 0, 'f', 2));

    // (b) bulk generation into the page's list
    TopluTupKimlikKartiOlusturPage toplu;
    auto &s = toplu.state();
    s.secilenTur = { { L("LOGICALREF"), 7 }, { L("NAME"), L("OKSİJEN") } };
    s.secilenSahip = { { L("LOGICALREF"), 42 }, { L("DEFINITION_"), L("Sahip") } };
    // The first card takes this start value itself, and the later ones count up from it.
    s.barkodBaslangic = L("TR000000");
    s.seriBaslangic = L("1000000");
    s.adet = topluSayi;
    QList<double> uretim, uretimTaban;
    for (int i = 0; i < tekrar; ++i) {
        uretim << Bench::sure([&] { s.uret(simdi); });
        // Holding the same count after every run also shows that a run replaces the list and does
        // not append to the one before.
        sonuc.denetle(s.kartlar.size() == topluSayi, L("every bulk card"));
        // The start value is the first card's, so the last number is one less than the count:
        // 10,000 cards end at TR009999.
        sonuc.denetle(s.kartlar.last().deger(L("SERI_NO")).toString()
                == QStringLiteral("TR%1").arg(topluSayi - 1, 6, 10, QLatin1Char('0')),
            L("last barcode"));
        QList<M_TUP_KIMLIK_KARTI> l;
        uretimTaban << Bench::sure([&] {
            QString b = s.barkodBaslangic, n = s.seriBaslangic;
            for (int k = 0; k < topluSayi; ++k) {
                // The first record keeps the start values, as in the page's list, so 10,000
                // records need 9,999 steps of each string.
                if (k > 0) {
                    b = Ortak::setStringNumber(b);
                    n = Ortak::setStringNumber(n);
                }
                M_TUP_KIMLIK_KARTI m;
                // The values are fillers. What counts is the number of setDeger calls: nine
                // numbers here, then four texts, two serials and three dates, 18 fields per
                // record.
                for (const char *a : { "ID", "HAREKET_DURUM_ID", "TUP_STOK_ID", "TUP_SAHIBI_ID", "SON_DURUM_MUSTERI_ID",
                         "DEGISIM_TUPU", "DEGISIM_FIRMA_ID", "SON_DURUM_DEPO_ID", "URETICI_FIRMA_ID" })
                    m.setDeger(L(a), qint64(k));
                for (const char *a : { "HAREKET_MODUL_KODU", "TUP_STOK_ADI", "TUP_SAHIBI", "SON_DURUM_MUSTERI" })
                    m.setDeger(L(a), b);
                m.setDeger(L("SERI_NO"), b);
                m.setDeger(L("SERI_NO_URETICI"), n);
                // Formatted once per record and used for two fields. With the next test date
                // below, each record pays for two date formattings.
                const QString t = KavTarih::from(simdi).yaz();
                m.setDeger(L("URETIM_TARIHI"), t);
                m.setDeger(L("SON_TEST_TARIHI"), t);
                m.setDeger(L("GELECEK_TEST_TARIHI"), KavTarih::from(simdi.addSecs(315360000)).yaz());
                l << m;
            }
        });
    }
    const double pu = Bench::p95(uretim), put = Bench::p95(uretimTaban);
    std::printf("%d bulk cards: median %.1f ms, p95 %.1f ms; floor: median %.1f ms, p95 %.1f ms; ratio %.2f\n",
        topluSayi, Bench::medyan(uretim), pu, Bench::medyan(uretimTaban), put, put > 0 ? pu / put : 0.0);
    std::printf("results checked: %s\n", sonuc.dogru ? "yes" : "NO");
    sonuc.hedef(pu < 500, QStringLiteral("p95 %1 ms < 500 ms").arg(pu, 0, 'f', 1));
    sonuc.hedef(pu <= 2 * put, QStringLiteral("within 2x the floor (%1)").arg(put > 0 ? pu / put : 0.0, 0, 'f', 2));
    // The exit code comes from the same object that collected the checks and the targets of both
    // parts.
    return sonuc.cikis();
}
