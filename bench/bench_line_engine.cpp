// Document lines: the line list with totals of a 200-line pending document and 200 line
// adds into it (half of them merges), over 50,000 saved lines (2,000 of the document's
// customer) and 5 price rows per item. Floors in the same run: a bare SELECT of the rows
// with a loop of Ortak::fiyatHesapla, and a bare merge SELECT with one INSERT.
#include "BenchOrtak.h"
#include "BllSiparisDetay.h"
#include "BllViewStokKarti.h"
#include "DosyaKonumlari.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "Ortak.h"
#include "Static.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace {

// Seeds a throwaway database, then times two calls of one BllSiparisDetay object against
// hand-written SQL doing the least work for a comparable result. veriYap fills the tables first,
// and main then lists the pending document before it adds to it, since the listing expects exactly
// its seeded lines. Timed lambdas gather durations into lists whose 95th percentiles are compared
// at the end. A single flag collects the failed checks and decides the exit code, while speed
// goals are only printed.
constexpr int kayitliSatir = 50000;
constexpr int musteriSatiri = 2000;
constexpr int stokSayisi = 1000;
constexpr int belgeSatiri = 200;
constexpr qint64 musteri = 42;
constexpr int tekrar = 30;

void veriYap()
{
    // The fixed seed keeps the random amounts, prices and discounts repeatable, so runs can be
    // compared with each other.
    QRandomGenerator rnd(806);
    QSqlDatabase &db = veritabani();
    VeritabaniIslemi islem(db);
    QSqlQuery fiyat = KavSql::hazirla(db,
        "insert into M_ITEM_PRICE_LIST (CARDREF, PTYPE, ACTIVE, PRIORITY, UOMREF, "
        "UNITCONVERT, CLIENTCODE, CLSPECODE, PAYPLANREF, PRICE, CURRENCY, INCVAT, "
        "CONDITION) values (?,2,0,?,1,0,?,?,0,?,160,0,?)");
    for (int s = 1; s <= stokSayisi; ++s) {
        // Each of the five rows restricts its price differently: k=0 by customer code, k=1 with
        // "*", k=2 by customer group, k=3 by a condition, and k=4 by none of these. The price
        // tells which row was used: item 18 gets 10 + 18 % 17 + k, so 11 to 15.
        for (int k = 0; k < 5; ++k) {
            fiyat.bindValue(0, s);
            fiyat.bindValue(1, k);
            fiyat.bindValue(2, k == 0 ? L("120.01") : k == 1 ? L("*") : QString());
            fiyat.bindValue(3, k == 2 ? L("BAYI") : QString());
            fiyat.bindValue(4, 10.0 + s % 17 + k);
            fiyat.bindValue(5, k == 3 ? L("P2>=10 AND P2<100") : QString());
            KavSql::calistir(fiyat);
        }
    }
    QSqlQuery satir = KavSql::hazirla(db,
        "insert into M_ORDER_LINE (STOCKREF, CLIENTREF, ORDFICHEREF, UOMREF, "
        "ARA_SATIS_ID, SERI_LOT_ID, VARIANTREF, SITEID, SPECODE, SPECODE2, AMOUNT, "
        "PRICE, VAT, VATINC, DISCOUNT1, DISCOUNT2, TRCODE, DATE_, LINETYPE) "
        "values (?,?,?,1,-1,-1,0,0,'','',?,?,20,0,?,0,8,?,0)");
    const QString tarih = KavTarih::simdi().yaz();
    // Binds and runs the one prepared insert again for each line; the bind positions follow the
    // question marks, not the column list, because many columns are literals. Amounts fall in
    // 1..20, prices in 10..99, and the first discount is 0, 5 or 10.
    auto yaz = [&](int stok, qint64 cari, qint64 fis) {
        satir.bindValue(0, stok);
        satir.bindValue(1, cari);
        satir.bindValue(2, fis);
        satir.bindValue(3, double(1 + rnd.bounded(20)));
        satir.bindValue(4, 10.0 + rnd.bounded(90));
        satir.bindValue(5, double(rnd.bounded(3) * 5));
        satir.bindValue(6, tarih);
        KavSql::calistir(satir);
    };
    for (int i = 0; i < kayitliSatir; ++i) {
        const bool bizim = i < musteriSatiri;
        yaz(1 + rnd.bounded(stokSayisi), bizim ? musteri : 1000 + rnd.bounded(500), 1 + i / 20);
    }
    // the pending document: 200 lines of items 1..200
    for (int s = 1; s <= belgeSatiri; ++s)
        yaz(s, musteri, -1);
    islem.commit();
}

QVariantMap urun(int id)
{
    return { { L("LOGICALREF"), id }, { L("UNITLINEREF"), 1 }, { L("UNITSETREF"), 1 }, { L("NAME"), L("Ürün") },
        { L("CODE"), QStringLiteral("S%1").arg(id) }, { L("VAT"), 20.0 }, { L("GIRIS"), 0.0 }, { L("CIKIS"), 1000.0 },
        { L("SPECODE"), QString() } };
}

// Shared by detayListele and its floor so both read the same rows; the three placeholders must be
// bound in this order: customer, document, ARA_SATIS_ID.
const QString kosul = QStringLiteral("CLIENTREF=? and ORDFICHEREF=? and ARA_SATIS_ID=? order by PK_ID desc");

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The file locations have to point at the temporary directory before the database is created
    // and opened on the next line.
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    KavLocalStorage().setLocalStorageString(L("personel"), L(R"({"ID":5,"AUTH_ID":1,"WAREHOUSE_REF":1})"));
    veriYap();
    // as at start-up: the item view with the indexes of its tables
    BllViewStokKarti().createStokKartiView(false);
    BllSiparisDetay detay; // makes its index
    M_CLCARD cari;
    cari.setDeger(L("LOGICALREF"), musteri);
    // Equals the CLIENTCODE of the k=0 price rows, so the customer has a price row of its own for
    // every item.
    cari.setDeger(L("CODE"), L("120.01"));
    bool tamam = true;

    // (a) the line list
    QList<double> liste, listeTaban;
    double toplam = 0, tabanToplam = 0;
    for (int i = 0; i < tekrar; ++i) {
        // Declared outside the timed lambda, so checking and destroying the result do not count
        // towards the sample.
        LINE_DETAILS d;
        liste << Bench::sure([&] {
            d = QCoro::waitFor(detay.detayListele(kosul, { musteri, qint64(-1), qint64(-1) }, 8));
        });
        if (d.DETAYLAR.size() != belgeSatiri)
            tamam = false;
        toplam = d.GENEL_TOPLAM;
        // The floor runs right after the measured call in every round, so both samples are taken
        // under similar conditions. Preparing the statement is inside the timing too.
        listeTaban << Bench::sure([&] {
            QSqlQuery q = KavSql::hazirla(
                veritabani(), qPrintable(QStringLiteral("select * from M_ORDER_LINE where ") + kosul));
            q.addBindValue(musteri);
            q.addBindValue(-1);
            q.addBindValue(-1);
            KavSql::calistir(q);
            double t = 0;
            while (q.next()) {
                const Price p = Ortak::fiyatHesapla(q.value(QStringLiteral("PRICE")).toDouble(),
                    q.value(QStringLiteral("AMOUNT")).toDouble(), q.value(QStringLiteral("VAT")).toDouble(),
                    q.value(QStringLiteral("DISCOUNT1")).toDouble(), q.value(QStringLiteral("DISCOUNT2")).toDouble(), 0,
                    0, 0, 0, q.value(QStringLiteral("VATINC")).toInt(), 8, 0, 0, 0);
                t += p.genelToplam;
            }
            tabanToplam = t;
        });
    }
    // Compares the totals of the last round, with a tolerance relative to the floor: a total of
    // 250,000 may differ by 0.25. The lower bound of 1.0 keeps the tolerance from shrinking to
    // nothing for small totals.
    if (std::fabs(toplam - tabanToplam) > 1e-6 * std::max(1.0, std::fabs(tabanToplam)))
        tamam = false;

    // (b) 200 adds: items 101..300, so 100 merge into existing lines and 100 are new
    QList<double> ekleme, eklemeTaban;
    for (int s = belgeSatiri / 2 + 1; s <= belgeSatiri / 2 + belgeSatiri; ++s) {
        IslemSonucu r;
        ekleme << Bench::sure([&] {
            SiparisDetayEkleSecenekleri sec;
            sec.mtype = 2;
            r = QCoro::waitFor(detay.siparisDetayEkle(urun(s), cari, -1, 2, std::nullopt, 0, 0, 0, QString(), 1, 8, 0,
                std::nullopt, 2, 0, QVariantMap { { L("LOGICALREF"), 0 } }, 0, 0, 0, 0, sec));
        });
        if (r.kod() != 1)
            tamam = false;
    }
    {
        // the floor works on its own document, -7
        VeritabaniIslemi islem(veritabani());
        // Copies the pending lines outside the timing. By now document -1 also holds the newly
        // added items 201..300; the STOCKREF limit leaves them out, so the floor starts from 200
        // lines as the measured adds did. The limit is belgeSatiri written out and must change
        // with it.
        KavSql::calistir(veritabani(),
            "insert into M_ORDER_LINE (STOCKREF, CLIENTREF, ORDFICHEREF, UOMREF, ARA_SATIS_ID, "
            "SERI_LOT_ID, VARIANTREF, SITEID, SPECODE, SPECODE2, AMOUNT) "
            "select STOCKREF, CLIENTREF, -7, UOMREF, ARA_SATIS_ID, SERI_LOT_ID, VARIANTREF, "
            "SITEID, SPECODE, SPECODE2, AMOUNT from M_ORDER_LINE where ORDFICHEREF=-1 and "
            "STOCKREF<=200");
        islem.commit();
    }
    for (int s = belgeSatiri / 2 + 1; s <= belgeSatiri / 2 + belgeSatiri; ++s) {
        eklemeTaban << Bench::sure([&] {
            QSqlQuery q = KavSql::hazirla(veritabani(),
                "select * from M_ORDER_LINE where STOCKREF=? and CLIENTREF=? and UOMREF=? and ORDFICHEREF=? and "
                "SERI_LOT_ID=? and ARA_SATIS_ID=? and VARIANTREF=? and SITEID=? and SPECODE2=? and SPECODE=?");
            for (const QVariant &v : QVariantList { s, musteri, 1, -7, -1, -1, 0, 0, QString(""), QString("") })
                q.addBindValue(v);
            KavSql::calistir(q);
            // Only moves to a matching row; the result is ignored and the insert below runs either
            // way. Each sample therefore costs one SELECT and one INSERT, for items already
            // present as well as for new ones.
            q.next();
            QSqlQuery y = KavSql::hazirla(veritabani(),
                "insert into M_ORDER_LINE (STOCKREF, CLIENTREF, ORDFICHEREF, UOMREF, AMOUNT, PRICE) values "
                "(?,?,?,1,?,?)");
            for (const QVariant &v : QVariantList { s, musteri, -7, 2.0, 10.0 })
                y.addBindValue(v);
            KavSql::calistir(y);
        });
    }
    const QList<QVariantMap> belge
        = detay.getAll({ { L("CLIENTREF"), musteri }, { L("ORDFICHEREF"), -1 } }, std::nullopt, false);
    int birlesen = 0;
    // Counts the lines an add touched among the seeded items: item 150 counts once its
    // OKUTMA_MIKTARI is 1, while item 250 is excluded by its number because it was new.
    for (const QVariantMap &m : belge)
        birlesen
            += m.value(L("OKUTMA_MIKTARI")).toDouble() == 1 && m.value(L("STOCKREF")).toInt() <= belgeSatiri ? 1 : 0;
    // Expects 200 + 100 = 300 lines, 100 of them merged. Had a merge inserted a second line
    // instead, the size would exceed 300.
    if (belge.size() != belgeSatiri + belgeSatiri / 2 || birlesen != belgeSatiri / 2)
        tamam = false;

    const double a = Bench::p95(liste), at = Bench::p95(listeTaban), b = Bench::p95(ekleme), bt = Bench::p95(eklemeTaban);
    std::printf("%d saved lines (%d of the customer), %d items with 5 price rows each\n", kayitliSatir, musteriSatiri,
        stokSayisi);
    std::printf("results checked: %s (200 listed lines, total %.2f equal to the floor's; 300 lines after the adds, 100 "
                "merged)\n",
        tamam ? "yes" : "NO", toplam);
    // A goal needs both limits: 12 ms against a floor of 5 ms is far below 150 ms but still missed
    // at a ratio of 2.40.
    std::printf(
        "(a) detayListele of 200 lines: p95 %.2f ms, floor p95 %.2f ms, ratio %.2f; goal p95 < 150 ms within 2x: %s\n",
        a, at, a / at, (a < 150 && a <= 2 * at) ? "met" : "missed");
    std::printf(
        "(b) siparisDetayEkle: p95 %.2f ms per add, floor p95 %.2f ms, ratio %.2f; goal p95 < 100 ms within 2x: %s\n",
        b, bt, b / bt, (b < 100 && b <= 2 * bt) ? "met" : "missed");
    // Only wrong results make the program fail; a missed speed goal still returns 0.
    return tamam ? 0 : 1;
}
