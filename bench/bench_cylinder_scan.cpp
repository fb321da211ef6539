// Cylinder scanning on the document screen. 100,000 local cards (first argument) and a pending
// customer document of 200 lines (100 full cylinders with their gas, second argument): p95 of
// one scan through the screen's state (split, card search with the default options, admission,
// its lines put in front of the document's; its lines removed after each run and the document
// listed again, untimed, as a removal on the screen does), and of the card search alone for a
// serial, an extra barcode and a stock-name text. Floor in the same run, after the scans: an
// exact-serial lookup, the card's two bare INSERTs into M_ORDER_LINE and a bare SELECT of
// those two lines.
// Arguments: cards (100000), cylinders on the document (100), scans (200).
#include "BenchOrtak.h"
#include "BllTupKimlikKarti.h"
#include "BllViewStokKarti.h"
#include "DosyaKonumlari.h"
#include "FaturaFisIslemleriTupPageState.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "KavTarih.h"
#include "Static.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

// The values are bound to the question marks in list order; statements without parameters use the
// empty default.
void sql(const char *metin, const QVariantList &degerler = {})
{
    KavSql::calistir(veritabani(), L(metin), degerler);
}

// Adds one movement type whose code also serves as its name. A positive muSonraki becomes the
// single next step under "MU"; with 0 the variant stays invalid and the column is stored as NULL,
// which makes the type an end point.
void hareket(qint64 id, const char *kod, qint64 giris, qint64 doluluk, qint64 muSonraki)
{
    QVariant json;
    if (muSonraki > 0)
        json = QString::fromUtf8(KavJson::yaz(QVariantMap { { L("MU"),
            QVariantList { QVariantMap { { L("oncelik"), 1 }, { L("id"), muSonraki }, { L("doluluk_durumu"), 1 },
                { L("giris_cikis"), 0 } } } } }));
    sql("insert into M_SBT_TUP_HAREKET (ID, ADI, KISA_KOD, GIRIS_CIKIS, DOLULUK_DURUMU, FA_ICON, CSS_CLASS, "
        "MODUL_KODU, SONRAKI_ASAMA_JSON) values (?,?,?,?,?,'fa fa-truck','danger-color','MU',?)",
        { id, L(kod), L(kod), giris, doluluk, json });
}

// Card IDs start at 1 but serials, maker serials and extra barcodes start at 0: ID 1 is S0000000
// with barcode E0. The scan loop depends on this shift when it derives a serial from an ID.
void kartlariYaz(int adet)
{
    const QDateTime simdi = QDateTime::currentDateTime();
    QSqlDatabase &db = veritabani();
    // One transaction around all inserts. Without it SQLite would commit each card separately, and
    // filling 100,000 of them would take far longer.
    db.transaction();
    QSqlQuery q(db);
    q.prepare(L("insert into M_TUP_KIMLIK_KARTI (ID, SERI_NO, TUP_STOK_ID, TUP_STOK_ADI, SERI_NO_URETICI, "
                "GELECEK_TEST_TARIHI, HAREKET_DURUM_ID, SON_DURUM_DEPO_ID, EK_BARKOD) values (?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < adet; ++i) {
        // The values are bound by position, so these calls must keep the order of the column list
        // above.
        q.addBindValue(i + 1);
        q.addBindValue(QStringLiteral("S%1").arg(i, 7, 10, QLatin1Char('0')));
        q.addBindValue(20);
        q.addBindValue(L("OKSİJEN 10L"));
        q.addBindValue(QStringLiteral("U%1").arg(i));
        // A test date 400 days ahead keeps all cards well within their test period during the run.
        q.addBindValue(KavTarih::from(simdi.addDays(400)).yaz());
        // 5 is the movement type that main() writes through hareket(), and 3 in the next binding
        // is the warehouse of the user stored there. Change them together.
        q.addBindValue(5);
        q.addBindValue(3);
        q.addBindValue(QStringLiteral("E%1").arg(i));
        q.exec();
    }
    db.commit();
}

// Gives an empty map when no card has the ID, because value(0) of an empty list is a default
// value.
QVariantMap kart(int id)
{
    return BllTupKimlikKarti().getAll({ { L("ID"), id } }).value(0);
}

} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    const int kartSayisi = Bench::sayiArgumani(argc, argv, 1, 100000);
    const int belgedeki = Bench::sayiArgumani(argc, argv, 2, 100);
    const int tekrar = Bench::sayiArgumani(argc, argv, 3, 200);
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    Static::dilDosyasiYukle(QStringLiteral("tr"));
    // The stored user and the settings below are put in place before the screen's state is created
    // and initialised.
    KavLocalStorage().setLocalStorageString(
        QStringLiteral("personel"), QStringLiteral(R"({"ID":5,"AUTH_ID":1,"WAREHOUSE_REF":3})"));
    Static::ayarlarJsonSistem().insert(L("ORVIA_AYARLARI"),
        QVariantMap { { L("MU_EMANET_TUP_EKLEME_DURUMU"), 1 }, { L("MU_FARKLI_DEPO_EKLEME_DURUMU"), 1 },
            { L("MU_BOS_TUP_CIKISI_EKLEME_DURUMU"), 1 }, { L("MU_EMANET_TUP_EKLEME_DURUMU_DEGISIM"), 1 } });
    sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1,'AD','ADET',1)");
    // Item 20 is the cylinder and item 30 its gas, both with stock so large that the scans cannot
    // use it up.
    sql("insert into M_ITEMS (LOGICALREF, CODE, NAME, SPECODE, KALAN, CIKIS) values "
        "(20,'T10','OKSİJEN 10L','TUP',1e9,1e9), (30,'G1','OKSİJEN','GAZ',1e9,1e9)");
    sql("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values "
        "(201,20,1,1,1), (301,30,1,1,1)");
    // Ties gas 30 to cylinder 20 with an amount of 10. This link is why one cylinder puts two
    // lines on the document, which the line counts below rely on.
    sql("insert into M_TUP_GAZ_KULLANIM (ID, TUP_STOK_ID, GAZ_STOK_ID, GAZ_BIRIM_DETAY_ID, KULLANIM_MIKTARI) "
        "values (1,20,30,1,10)");
    BllViewStokKarti().createStokKartiView(false);
    // All cards stand in type 5, and its next step under "MU" is type 22, so a scan in that module
    // has a step to move to. Type 22 has no next step of its own.
    hareket(5, "DDD", 0, 1, 22);
    hareket(22, "MDC", 0, 1, 0);
    kartlariYaz(kartSayisi);

    Bench::Sonuc sonuc;
    M_CLCARD cari;
    cari.setDeger(L("LOGICALREF"), qint64(42));
    FaturaFisIslemleriTupPageState s(cari, L("MU"), true);
    QCoro::waitFor(s.initState());
    // The document is filled through the back object with sound off, from cards 1 to belgedeki.
    // With the default 100 cylinders it holds 200 lines.
    for (int i = 1; i <= belgedeki; ++i)
        QCoro::waitFor(s.back().detayEkleTupGaz(kart(i), true, { .ses = false }));
    sonuc.denetle(s.back().bekleyenSatirlar().size() == 2 * belgedeki, L("the document's lines"));

    QList<double> tarama, seri, ekBarkod, stokAdi, seriTaban, eklemeTaban, okumaTaban;
    // Two filters are compared: the screen's own default options, and one that searches the extra
    // barcode alone.
    TupAramaFiltresi varsayilan;
    varsayilan.parametreler = FaturaFisIslemleriTupPageState::aramaSecenekleri();
    TupAramaFiltresi barkodlu;
    barkodlu.parametreler = QVariantMap { { L("EK_BARKOD"), true } };
    const BllTupKimlikKarti kartlar;
    for (int i = 0; i < tekrar; ++i) {
        // Takes cards after those already on the document. With the defaults the first scan uses
        // ID 101, serial S0000100, and the last ID 300, so the card count must be at least
        // belgedeki + tekrar.
        const int id = belgedeki + 1 + i;
        const QString seriNo = QStringLiteral("S%1").arg(id - 1, 7, 10, QLatin1Char('0'));
        tarama << Bench::sure([&] { QCoro::waitFor(s.tupStokAra(seriNo)); });
        // With 100 cylinders on the document the scan must bring 200 lines to 202 and 100 groups
        // to 101, a group being one cylinder with its gas.
        sonuc.denetle(s.back().bekleyenSatirlar().size() == 2 * belgedeki + 2, L("the scan wrote its two lines"));
        sonuc.denetle(s.satirGruplari.size() == belgedeki + 1, L("re-listed"));
        sonuc.denetle(s.satirGruplari.value(0).value(L("SPECODE2")).toString() == seriNo, L("the new cylinder first"));
        // Taking the cylinder off again lets each scan meet a document of the same size. The
        // listing after it brings the screen's groups back in step with the table before the next
        // timed scan.
        QCoro::waitFor(s.back().detaySilTupGaz(seriNo));
        QCoro::waitFor(s.detayListele());

        QList<QVariantMap> l;
        seri << Bench::sure([&] { l = kartlar.tupKimlikKartiAra(seriNo, varsayilan); });
        sonuc.denetle(l.size() == 1, L("one card for the serial"));
        ekBarkod << Bench::sure([&] { l = kartlar.tupKimlikKartiAra(QStringLiteral("E%1").arg(id - 1), barkodlu); });
        sonuc.denetle(l.size() == 1, L("one card for the extra barcode"));
        // A text that no card carries; the search has to come back empty.
        stokAdi << Bench::sure([&] { l = kartlar.tupKimlikKartiAra(L("ZZYOK"), varsayilan); });
        sonuc.denetle(l.isEmpty(), L("no card for an unknown name"));

    }
    // The floor runs after the scans: a write between two scans would be another writer to
    // the screen, which then reads the whole document again.
    for (int i = 0; i < tekrar; ++i) {
        const int id = belgedeki + 1 + i;
        const QString seriNo = QStringLiteral("S%1").arg(id - 1, 7, 10, QLatin1Char('0'));
        seriTaban << Bench::sure([&] {
            QSqlQuery q(veritabani());
            q.prepare(L("select * from M_TUP_KIMLIK_KARTI where SERI_NO=?"));
            q.addBindValue(seriNo);
            q.exec();
            sonuc.denetle(q.next(), L("the bare lookup finds the card"));
        });
        // Holds the key of the first of the two inserted lines; 0 means that none has been
        // inserted yet.
        qint64 ilk = 0;
        eklemeTaban << Bench::sure([&] {
            for (const char *kod : { "TUP", "GAZ" }) {
                // The lines join customer 42's pending document, as the scanned ones do, but carry
                // the mark TABAN so that they can be deleted without touching the others.
                QSqlQuery e = KavSql::calistir(veritabani(),
                    L("insert into M_ORDER_LINE (ORDFICHEREF, CLIENTREF, STOCKREF, UOMREF, AMOUNT, SPECODE, SPECODE2, "
                      "TKK_ID, TRCODE) values (-1, 42, 20, 1, 1, ?, 'TABAN', ?, 8)"),
                    { L(kod), id });
                if (ilk == 0)
                    ilk = e.lastInsertId().toLongLong();
            }
        });
        okumaTaban << Bench::sure([&] {
            QSqlQuery q(veritabani());
            // The two lines are the newest in the table, so a lower bound on the key selects
            // exactly them.
            q.prepare(L("select * from M_ORDER_LINE where PK_ID>=? order by PK_ID desc"));
            q.addBindValue(ilk);
            q.exec();
            QList<QVariantMap> satirlar;
            while (q.next()) {
                // Each row is turned into a map by column name, so the floor also pays for handing
                // the data over and not just for stepping through the result.
                const QSqlRecord r = q.record();
                QVariantMap m;
                for (int c = 0; c < r.count(); ++c)
                    m.insert(r.fieldName(c), r.value(c));
                satirlar << m;
            }
            sonuc.denetle(satirlar.size() == 2, L("the bare read sees the two lines"));
        });
        // Done outside the timing, so that the table does not grow from one floor round to the
        // next.
        sql("delete from M_ORDER_LINE where SPECODE2='TABAN'");
    }
    // The three parts are added up per round and the p95 is taken from the sums. Adding three
    // separate p95 values would combine slow moments from different rounds.
    QList<double> taban;
    for (int i = 0; i < seriTaban.size(); ++i)
        taban << seriTaban.at(i) + eklemeTaban.at(i) + okumaTaban.at(i);
    const double pt = Bench::p95(tarama), pf = Bench::p95(taban), ps = Bench::p95(seri), pb = Bench::p95(ekBarkod),
                 pa = Bench::p95(stokAdi);
    std::printf("%d cards, %d lines on the document, %d scans\n", kartSayisi, 2 * belgedeki, tekrar);
    // The ratio is printed as 0 when the floor measures 0, which avoids a division by zero.
    std::printf("scan: median %.1f ms, p95 %.1f ms; floor (lookup, two INSERTs, SELECT of the two): median %.1f ms, p95 %.1f ms; "
                "ratio %.2f\n",
        Bench::medyan(tarama), pt, Bench::medyan(taban), pf, pf > 0 ? pt / pf : 0.0);
    std::printf("card search p95: serial %.1f ms, extra barcode %.1f ms, stock name %.1f ms\n", ps, pb, pa);
    std::printf("results checked: %s\n", sonuc.dogru ? "yes" : "NO");
    sonuc.hedef(pt < 100, QStringLiteral("scan p95 %1 ms < 100 ms").arg(pt, 0, 'f', 1));
    sonuc.hedef(pt <= 2 * pf, QStringLiteral("scan within 2x the floor (%1)").arg(pf > 0 ? pt / pf : 0.0, 0, 'f', 2));
    sonuc.hedef(ps < 30, QStringLiteral("serial search p95 %1 ms < 30 ms").arg(ps, 0, 'f', 1));
    sonuc.hedef(pb < 30, QStringLiteral("extra barcode search p95 %1 ms < 30 ms").arg(pb, 0, 'f', 1));
    sonuc.hedef(pa < 30, QStringLiteral("stock name search p95 %1 ms < 30 ms").arg(pa, 0, 'f', 1));
    return sonuc.cikis();
}
