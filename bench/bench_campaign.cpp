// Campaigns: a local run over a 200-line pending document among 20,000 stored lines, with
// 40 campaign lines from the service (25 line discounts matching 1 to 200 lines, one of
// them "*"; 10 promotions; 5 general). The run is timed without the service call. Floor in
// the same run: the same reads and writes as bare prepared statements in one transaction,
// with the same evaluator calls, on a copy of the document.
#include "BenchOrtak.h"
#include "BllKampanya.h"
#include "BllViewStokKarti.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "KavTarih.h"
#include "Static.h"

#include <QCoreApplication>
#include <QDate>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace {

// These sizes and keys tie the seeding, the two timed paths and the closing checks together.
// veriYap fills the tables from them, main times the campaign run on the pending document
// (ORDFICHEREF -1), and taban then works on a copy under kopyaBelge that is made only after those
// runs. The item codes and patterns in kampanyalar rely on belgeSatiri being 200, which gives the
// codes S001 to S200.
constexpr int kayitliSatir = 20000;
constexpr int belgeSatiri = 200;
// The SQL text in main that copies the document spells this value and kopyaBelge out as 42 and -7,
// so a change here must be repeated there. Stored lines use customers 1000 to 1499 and stay out of
// this document.
constexpr qint64 musteri = 42;
constexpr int tekrar = 20;
constexpr qint64 kopyaBelge = -7;

// The padding to three digits lets a pattern select by the first digit: 7 gives S007, which S0*
// matches, and 120 gives S120, which S1* matches.
QString kod(int i)
{
    return QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0'));
}

// One transaction covers all inserts, so SQLite does not commit each of the more than 20,000 rows
// on its own. The tables must already exist.
void veriYap()
{
    // The fixed seed repeats the same sequence of random numbers in each run, which keeps timings
    // comparable.
    QRandomGenerator rnd(806);
    QSqlDatabase &db = veritabani();
    VeritabaniIslemi islem(db);
    QSqlQuery satir = KavSql::hazirla(db,
        "insert into M_ORDER_LINE (STOCKREF, CLIENTREF, ORDFICHEREF, UOMREF, "
        "ARA_SATIS_ID, SERI_LOT_ID, VARIANTREF, SITEID, SPECODE, SPECODE2, AMOUNT, "
        "PRICE, VAT, VATINC, DISCOUNT1, DISCOUNT2, DISCOUNT3, DISCOUNT4, DISCOUNT5, "
        "DISCOUNT6, TRCODE, DATE_, LINETYPE, STOCK_CODE, STOCK_GROUP_CODE, STOCK_SPECODE4) "
        "values (?,?,?,1,-1,-1,0,0,'','',?,?,20,0,0,0,0,0,0,0,8,?,0,?,?,?)");
    const QString tarih = KavTarih::simdi().yaz();
    auto yaz = [&](int stok, qint64 cari, qint64 fis) {
        // The nine values follow the order of the nine question marks in the insert. Stock 27 gets
        // the codes S027, G2 and K7; over the 200 document lines, that puts 40 lines on each G
        // code and 10 on each K code.
        for (const QVariant &v : QVariantList { stok, cari, fis, double(1 + rnd.bounded(20)), 10.0 + rnd.bounded(90),
                 tarih, kod(stok), QStringLiteral("G%1").arg(stok % 5), QStringLiteral("K%1").arg(stok % 20) })
            satir.addBindValue(v);
        KavSql::calistir(satir);
    };
    // Twenty lines share one ORDFICHEREF, from 1 for the first twenty to 1000 for the last, so no
    // stored line has the negative numbers of the pending document or its copy.
    for (int i = 0; i < kayitliSatir; ++i)
        yaz(1 + rnd.bounded(belgeSatiri), 1000 + rnd.bounded(500), 1 + i / 20);
    // Each stock appears once in the document, so a campaign on a full item code matches exactly
    // one line.
    for (int s = 1; s <= belgeSatiri; ++s)
        yaz(s, musteri, -1);
    // the twelve promotion items, with a price for the half-price ones
    const QString bugun = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // These references lie above the 200 ordinary stocks and are the ITEMREF values kampanyalar
    // hands out. UNITSETREF 5 and UNITLINEREF 1 must agree with USREF and UOMREF in kampanya and
    // with the floor's item query, otherwise the floor finds no item and writes no free line.
    for (int s = 901; s <= 912; ++s) {
        KavSql::calistir(db,
            "insert into M_ITEMS (LOGICALREF, CODE, NAME, UNITSETREF, VAT, SPECODE, CIKIS) "
            "values (?, ?, 'Hediye', 5, 20, '', 1000)",
            QVariantList { s, QStringLiteral("H%1").arg(s) });
        KavSql::calistir(db,
            "insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) "
            "values (?, ?, 1, 1, 1)",
            QVariantList { s * 10, s });
        // The validity starts today and ends in 30 days, so the price is in date whenever the
        // benchmark is run.
        KavSql::calistir(db,
            "insert into M_ITEM_PRICE_LIST (CARDREF, PTYPE, ACTIVE, BEGDATE, ENDDATE, PRIORITY, UOMREF, "
            "UNITCONVERT, CLIENTCODE, CLSPECODE, PAYPLANREF, PRICE, CURRENCY, INCVAT) "
            "values (?, 2, 0, ?, ?, 1, 1, 0, '', '', 0, 8.0, 160, 0)",
            QVariantList { s, QString(bugun + L("T00:00:00.000")),
                QString(QDate::currentDate().addDays(30).toString(Qt::ISODate) + L("T00:00:00.000")) });
    }
    KavSql::calistir(db, "insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1, 'AD', 'Adet', 1)");
    islem.commit();
}

// Builds one campaign line under the key names that taban reads. taban takes uygula 0 as a line
// campaign and 1 as a general one, and tur 3 as a promotion; its other branch writes a discount.
// urun matters only for promotions and stays 0 otherwise.
QVariantMap kampanya(
    qint64 ref, const QString &kodu, int uygula, int tur, const QString &kosul, const QString &formul, qint64 urun = 0)
{
    return { { L("LOGICALREF"), ref }, { L("CAMPCARDREF"), ref * 10 }, { L("CONDITEMCODE"), kodu },
        { L("APPLYTYPE"), uygula }, { L("LINETYPE"), tur }, { L("CONDITION"), kosul }, { L("FORMULA"), formul },
        { L("ITEMREF"), urun }, { L("USREF"), 5 }, { L("UOMREF"), 1 }, { L("CLAPPLYCOUNT"), 1000000 } };
}

QVariantList kampanyalar()
{
    QVariantList l;
    // References follow list order: 1 to 25 for the line discounts, 26 to 35 for the promotions
    // and 36 to 40 for the general lines.
    qint64 ref = 1;
    // 25 line discounts: "*", 10 item codes, 5 group codes, 5 code patterns, 4 special codes 4
    l << kampanya(ref++, L("*"), 0, 1, L("P4 > 0"), L("P1 * 0.05"));
    // The step of 19 spreads the ten codes over the document: S001, S020 and so on up to S172.
    for (int i = 0; i < 10; ++i)
        l << kampanya(ref++, kod(1 + i * 19), 0, 1, L("P4 >= 1 & KG > 0"), L("P1 * 0.07"));
    for (int i = 0; i < 5; ++i)
        l << kampanya(ref++, QStringLiteral("G%1").arg(i), 0, 1, L("P1 > 10"), L("P2 * 0.03"));
    // Against S001 to S200, S0* matches 99 lines, S1* matches 100, S2* matches only S200, and S3*
    // and S4* match none, so the empty match is exercised too.
    for (int i = 0; i < 5; ++i)
        l << kampanya(ref++, QStringLiteral("S%1*").arg(i), 0, 1, L("P75 > 0"), L("P3 / 20"));
    for (int i = 1; i <= 4; ++i)
        l << kampanya(ref++, QStringLiteral("K%1").arg(i), 0, 1, L("P4 > 0"), L("P1 * 0.04"));
    // 10 promotions on codes no discount counted (a counted code takes no promotion),
    // half of them at half price
    for (int i = 0; i < 10; ++i)
        l << kampanya(ref++, QStringLiteral("K%1").arg(5 + i), 0, 3, L("P4 > 5"),
            i < 5 ? L("parseInt(P4/10)") : L("parseInt(P4/20)#50"), 901 + i);
    // 5 general: 3 discounts, 2 promotions
    for (int i = 0; i < 3; ++i)
        l << kampanya(ref++, L(""), 1, 1, L("P20 > 0"), L("P1 * 0.02"));
    for (int i = 0; i < 2; ++i)
        l << kampanya(ref++, L(""), 1, 3, L("P25 > 10"), L("3"), 911 + i);
    return l;
}

// Copies the whole result out before returning, because callers go on to update the same table and
// to bind the same statement again while they walk the rows.
QList<QVariantMap> satirlar(QSqlQuery &q)
{
    QList<QVariantMap> l;
    while (q.next()) {
        const QSqlRecord r = q.record();
        QVariantMap m;
        for (int i = 0; i < r.count(); ++i)
            m.insert(r.fieldName(i), q.value(i));
        l << m;
    }
    return l;
}

// The run's reads and writes as bare statements in one transaction, with the same
// evaluator calls; returns the number of free lines it wrote.
int taban(BllKampanya &k, const M_CLCARD &cari, const LINE_DETAILS &d, const QList<QVariantMap> &liste)
{
    QSqlDatabase &db = veritabani();
    VeritabaniIslemi islem(db);
    // The statements are prepared anew in each call, so their preparation counts in the floor's
    // time.
    QSqlQuery eslesen = KavSql::hazirla(db,
        "select * from M_ORDER_LINE where ORDFICHEREF = ? and ARA_SATIS_ID = -1 and "
        "CLIENTREF = ? and (STOCK_CODE LIKE ? or STOCK_GROUP_CODE LIKE ? or "
        "STOCK_SPECODE4 LIKE ?)");
    QSqlQuery tek = KavSql::hazirla(db, "select * from M_ORDER_LINE where PK_ID = ? and SITEID <> 1");
    QSqlQuery yaz = KavSql::hazirla(db, "update M_ORDER_LINE set DISCOUNT1 = ?, CMPGLINEREF = ? where PK_ID = ?");
    QSqlQuery urun
        = KavSql::hazirla(db, "select * from VW_ITEMS where LOGICALREF = ? and UNITSETREF = 5 and UNITLINEREF = 1");
    QSqlQuery sil = KavSql::hazirla(db,
        "delete from M_ORDER_LINE where STOCKREF = ? and CLIENTREF = ? and ORDFICHEREF = ? "
        "and SITEID = 1 and SPEC_FIELD1 = ?");
    QSqlQuery var = KavSql::hazirla(db,
        "select * from M_ORDER_LINE where STOCKREF = ? and CLIENTREF = ? and ORDFICHEREF = ? "
        "and SITEID = 1 and SPEC_FIELD1 = ?");
    QSqlQuery fiyat
        = KavSql::hazirla(db, "select * from M_ITEM_PRICE_LIST where CARDREF = ? and PTYPE = 2 and UOMREF = 1");
    QSqlQuery ekle = KavSql::hazirla(db,
        "insert into M_ORDER_LINE (STOCKREF, CLIENTREF, ORDFICHEREF, UOMREF, ARA_SATIS_ID, "
        "SITEID, LINETYPE, AMOUNT, PRICE, DISCOUNT1, SPEC_FIELD1) values (?,?,?,1,-1,1,1,?,?,?,?)");
    QSqlQuery hepsi
        = KavSql::hazirla(db, "select * from M_ORDER_LINE where ORDFICHEREF = ? and CLIENTREF = ? and SITEID <> 1");
    int bedava = 0;
    auto bagla = [](QSqlQuery &q, const QVariantList &v) {
        for (const QVariant &x : v)
            q.addBindValue(x);
        KavSql::calistir(q);
    };
    // Writes at most one free line for campaign c. m holds the matched lines for the formula and
    // is empty for a general promotion. A missing item, an existing free line or a quantity of
    // zero or less ends it without an insert.
    auto promosyon = [&](const QVariantMap &c, const QList<QVariantMap> &m) {
        const QVariantMap f = k.replaceFormulas(c.value(L("FORMULA")).toString(), m);
        bagla(urun, { c.value(L("ITEMREF")) });
        if (!urun.next())
            return;
        // The delete has to come before the existence check: otherwise a line promotion's free
        // line from the previous repeat would stop this one, and the count of 12 would not hold.
        bagla(sil, { c.value(L("ITEMREF")), musteri, kopyaBelge, c.value(L("CONDITEMCODE")) });
        bagla(var, { c.value(L("ITEMREF")), musteri, kopyaBelge, c.value(L("CONDITEMCODE")) });
        // The general promotions have no matched lines to compute from, and their formula is the
        // plain number 3, so the quantity is set directly.
        const double miktar = c.value(L("FORMULA")).toString() == L("3") ? 3.0 : f.value(L("FORMULA")).toDouble();
        if (var.next() || miktar <= 0)
            return;
        double p = 0;
        // The price is looked up only when it can matter: for a YUZDELIK below 100 or for the
        // general formula. Otherwise, or when no price row is found, it stays 0.
        if (f.value(L("YUZDELIK")).toDouble() < 100 || c.value(L("FORMULA")).toString() == L("3")) {
            bagla(fiyat, { c.value(L("ITEMREF")) });
            p = fiyat.next() ? fiyat.value(L("PRICE")).toDouble() : 0;
        }
        bagla(ekle,
            { c.value(L("ITEMREF")), musteri, kopyaBelge, miktar, p, f.value(L("YUZDELIK")),
                c.value(L("CONDITEMCODE")) });
        ++bedava;
    };
    // Line campaigns go first, general ones in the second loop. Both write DISCOUNT1, so the order
    // decides which value remains; a later campaign overwrites an earlier one on the same line.
    for (const QVariantMap &c : liste) {
        if (c.value(L("APPLYTYPE")).toInt() != 0)
            continue;
        // The star becomes the LIKE wildcard: S0* turns into S0%, and a lone * into %. A code
        // without a star must match in full.
        const QString kodu = c.value(L("CONDITEMCODE")).toString().replace(QLatin1Char('*'), QLatin1Char('%'));
        bagla(eslesen, { kopyaBelge, musteri, kodu, kodu, kodu });
        const QList<QVariantMap> m = satirlar(eslesen);
        // A promotion tests its condition once for all matched lines together, whereas a discount
        // tests it for each line below.
        if (c.value(L("LINETYPE")).toInt() == 3) {
            if (k.replaceConditions(c.value(L("CONDITION")).toString(), cari, m))
                promosyon(c, m);
            continue;
        }
        // the matched lines' sums once per campaign line, as the run takes them
        const BllKampanya::SatirToplamlari toplam = BllKampanya::toplamlar(m);
        for (const QVariantMap &s : m) {
            if (!k.replaceConditions(c.value(L("CONDITION")).toString(), cari, toplam, s))
                continue;
            bagla(tek, { s.value(L("PK_ID")) });
            if (!tek.next())
                continue;
            bagla(yaz,
                { k.satirIndirimiHesapla(c.value(L("FORMULA")).toString(), s), c.value(L("LOGICALREF")),
                    s.value(L("PK_ID")) });
        }
    }
    for (const QVariantMap &c : liste) {
        if (c.value(L("APPLYTYPE")).toInt() != 1
            || !k.genelKampanyaReplaceConditions(c.value(L("CONDITION")).toString(), d))
            continue;
        if (c.value(L("LINETYPE")).toInt() == 3) {
            promosyon(c, {});
            continue;
        }
        // SITEID <> 1 leaves out the free lines, so a general discount reaches only the ordinary
        // ones.
        bagla(hepsi, { kopyaBelge, musteri });
        for (const QVariantMap &s : satirlar(hepsi))
            bagla(yaz,
                { std::min(100.0, k.satirIndirimiHesapla(c.value(L("FORMULA")).toString(), s)), QVariant(),
                    s.value(L("PK_ID")) });
    }
    islem.commit();
    return bedava;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The file locations point into the temporary folder before the database is opened, and the
    // folder object has to live until main ends.
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    FakeService servis;
    servis.sonucVer(QStringLiteral("/api/Kampanya/UygulanacakKampanyaDetaylari"), 1, kampanyalar());
    KavLocalStorage depo;
    depo.storageServisBilgisiEkle({ { L("Adres"), servis.adres() } });
    depo.setLocalStorageString(L("personel"), L(R"({"ID":5,"AUTH_ID":1,"WAREHOUSE_REF":1})"));
    BllViewStokKarti().createStokKartiView(false);
    veriYap();
    BllSiparisDetay detay;
    M_CLCARD cari;
    cari.setDeger(L("LOGICALREF"), musteri);
    cari.setDeger(L("CODE"), L("120.01"));
    const QString kosul = QStringLiteral("CLIENTREF=? and ORDFICHEREF=? and ARA_SATIS_ID=-1 order by PK_ID");
    // The document is read once, before any campaign has changed it, and the same d is passed to
    // each later run and to the floor.
    const LINE_DETAILS d = QCoro::waitFor(detay.detayListele(kosul, { musteri, qint64(-1) }, 8));
    bool tamam = d.DETAYLAR.size() == belgeSatiri;

    // the service's answer, fetched once and checked
    BllKampanya motor;
    // This run also leaves the document with its discounts and free lines, so the timed repeats
    // below start from a document already processed once.
    const double tamSure = Bench::sure([&] { QCoro::waitFor(motor.kampanyaUygula(cari, d, 8, 2)); });
    QList<QVariantMap> liste;
    for (const QVariant &v : kampanyalar())
        liste << v.toMap();
    // Exactly one request may have been made. The repeats get the list directly and need no answer
    // from the service.
    tamam = tamam && servis.istekler.size() == 1;

    QList<double> kosu;
    for (int i = 0; i < tekrar; ++i)
        kosu << Bench::sure([&] { QCoro::waitFor(motor.kampanyalariUygula(liste, cari, d, 8, 2)); });

    const auto belgeSatirlari
        = detay.getAll({ { L("CLIENTREF"), musteri }, { L("ORDFICHEREF"), -1 } }, std::nullopt, false);
    int bedava = 0, indirimli = 0;
    // The document is read after 21 runs in total. Finding still 12 free lines and 212 rows
    // therefore also shows that repeats replace their free lines instead of piling them up.
    for (const QVariantMap &s : belgeSatirlari) {
        if (s.value(L("SITEID")).toInt() == 1)
            ++bedava;
        else if (std::fabs(s.value(L("DISCOUNT1")).toDouble() - 2.0) < 1e-9 && s.value(L("DISCOUNT2")).toDouble() > 0)
            ++indirimli;
    }
    // 10 line promotions and 2 general ones; every ordinary line carries the general 2 %
    // and its group campaign's 3 % in DISCOUNT2
    tamam = tamam && bedava == 12 && indirimli == belgeSatiri && belgeSatirlari.size() == belgeSatiri + 12;

    {
        // The copy takes only lines with SITEID 0 and sets their discounts to zero, so neither the
        // free lines nor the discounts of the runs above carry over to the floor.
        VeritabaniIslemi islem(veritabani());
        KavSql::calistir(veritabani(),
            "insert into M_ORDER_LINE (STOCKREF, CLIENTREF, ORDFICHEREF, UOMREF, ARA_SATIS_ID, "
            "SERI_LOT_ID, VARIANTREF, SITEID, AMOUNT, PRICE, VAT, VATINC, DISCOUNT1, DISCOUNT2, "
            "DISCOUNT3, DISCOUNT4, DISCOUNT5, DISCOUNT6, TRCODE, STOCK_CODE, STOCK_GROUP_CODE, "
            "STOCK_SPECODE4) select STOCKREF, CLIENTREF, -7, UOMREF, ARA_SATIS_ID, SERI_LOT_ID, "
            "VARIANTREF, 0, AMOUNT, PRICE, VAT, VATINC, 0, 0, 0, 0, 0, 0, TRCODE, STOCK_CODE, "
            "STOCK_GROUP_CODE, STOCK_SPECODE4 from M_ORDER_LINE where ORDFICHEREF = -1 and "
            "CLIENTREF = 42 and SITEID = 0");
        islem.commit();
    }
    QList<double> tabanSure;
    int tabanBedava = 0;
    BllKampanya hesap;
    // Each repeat works on the same copy. The floor is checked by its number of free lines only,
    // taken from the last repeat; its discounts are not compared.
    for (int i = 0; i < tekrar; ++i)
        tabanSure << Bench::sure([&] { tabanBedava = taban(hesap, cari, d, liste); });
    tamam = tamam && tabanBedava == 12;

    const double a = Bench::p95(kosu), t = Bench::p95(tabanSure);
    std::printf("%d stored lines, a pending document of %d lines, %d campaign lines\n", kayitliSatir + belgeSatiri,
        belgeSatiri, int(liste.size()));
    std::printf(
        "results checked: %s (12 free lines, %d lines with the general and group discounts; floor 12 free lines)\n",
        tamam ? "yes" : "NO", indirimli);
    std::printf("first run with the service call: %.2f ms\n", tamSure);
    std::printf(
        "local run without the service: p95 %.2f ms, floor p95 %.2f ms, ratio %.2f; goal p95 < 250 ms within 3x: %s\n",
        a, t, a / t, (a < 250 && a <= 3 * t) ? "met" : "missed");
    // Only the result checks decide the exit code; a missed time goal is printed but still returns
    // 0.
    return tamam ? 0 : 1;
}
