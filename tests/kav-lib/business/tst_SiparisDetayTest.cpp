/*
 * Checks how document lines are added, merged, updated and totalled by BllSiparisDetay. Most cases
 * build a product, customer and price with the helpers, push them through siparisDetayEkle, then
 * read the M_ORDER_LINE table directly to see what was stored. The totals cases skip the table and
 * hand rows straight to detayListele. Behaviour also depends on shared state: the stored user and
 * rights strings, the static currency list and the local currency type. Each case therefore sets
 * these before its first add, starting from the defaults that init puts in place.
 */
#include "BllSeriLot.h"
#include "BllSiparisDetay.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {

// The tolerance is absolute, so it suits the amounts used here, which stay below ten thousand, and
// it also works when the expected value is 0.
bool yakin(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

// A product row with VAT 20 and CIKIS 1000, high enough that the stock check stays out of the way
// unless a test lowers it. GIRIS 0 leaves the entered quantity unmultiplied.
QVariantMap urun(qint64 id = 7, QVariantMap ek = {})
{
    QVariantMap u { { L("LOGICALREF"), id }, { L("UNITLINEREF"), qint64(1) }, { L("UNITSETREF"), qint64(1) },
        { L("NAME"), L("Çay") }, { L("CODE"), L("C1") }, { L("VAT"), 20.0 }, { L("GIRIS"), 0.0 },
        { L("CIKIS"), 1000.0 }, { L("SPECODE"), QString() } };
    // Inserting into the map replaces the value of a key already there, so ek overrides single
    // defaults, such as GIRIS 12 or CIKIS 3.
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        u.insert(it.key(), it.value());
    return u;
}

// The reference ends up as CLIENTREF of the stored line, which is why 42 recurs in the conditions
// and in the rows stored by hand.
M_CLCARD cari(qint64 ref = 42)
{
    M_CLCARD c;
    c.setDeger(L("LOGICALREF"), ref);
    c.setDeger(L("CODE"), L("120.01"));
    return c;
}

// By default the price is without VAT and in currency 160, which init makes the local currency, so
// no conversion changes it.
M_ITEM_PRICE_LIST fiyat(double p, qint64 incvat = 0, qint64 doviz = 160)
{
    M_ITEM_PRICE_LIST f;
    f.setDeger(L("PRICE"), p);
    f.setDeger(L("INCVAT"), incvat);
    f.setDeger(L("CURRENCY"), doviz);
    return f;
}

// Stands for "no variant": reference 0 and an empty name. A row with another reference makes a
// separate line, as ikinciSatir shows.
QVariantMap bos()
{
    return { { L("LOGICALREF"), qint64(0) }, { L("NAME"), QString() } };
}

// Reads the whole table without a filter, so a size check also catches a row stored by mistake
// under another customer or document. The fixed PK_ID order keeps first() on the same row between
// reads.
QList<QVariantMap> satirlar()
{
    return BaseRepository(L("M_ORDER_LINE")).getAllWithSpecificQuery(L("1=1 order by PK_ID"), {}, false);
}

// One add with the usual arguments; fiyat empty looks the price up.
QCoro::Task<IslemSonucu> ekle(BllSiparisDetay &d, QVariantMap u, double miktar, std::optional<M_ITEM_PRICE_LIST> f,
    qint64 mtype = 1, qint64 trCode = 1, SiparisDetayEkleSecenekleri s = {}, QVariantMap varyant = bos(),
    double isk1 = 0, double isk2 = 0)
{
    // The mtype argument overwrites whatever the caller put in s. The options are taken by value,
    // so a test can pass the same object twice.
    s.mtype = mtype;
    co_return co_await d.siparisDetayEkle(
        u, cari(), -1, miktar, f, isk1, isk2, 0, QString(), 1, trCode, 0, std::nullopt, 2, 0, varyant, 0, 0, 0, 0, s);
}

} // namespace

class SiparisDetayTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;

    // Writes both stored strings whole. A call without belgeYetki therefore also wipes the
    // document rights of an earlier call, and a test that needs other rights must call this before
    // its add.
    static void yetki(qint64 authId, const QVariantMap &belgeYetki = {})
    {
        KavLocalStorage depo;
        depo.setLocalStorageString(L("personel"),
            QString::fromUtf8(
                KavJson::yaz(QVariantMap { { L("ID"), 5 }, { L("AUTH_ID"), authId }, { L("WAREHOUSE_REF"), 1 } })));
        depo.setLocalStorageString(L("yetki"),
            QString::fromUtf8(
                KavJson::yaz(QVariantMap { { L("YETKI_ROOT"), QVariantMap { { L("BELGE_YETKI"), belgeYetki } } } })));
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row, so row counts start
    // from a fresh TestOrtami every time.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        yetki(1);
        // Currency 1 has the rate 32.5, the factor behind the 325 expected by several cases.
        // Currencies 0 and 160 have the rate 1.
        Static::dovizListesi() = { QVariantMap { { L("DovizTipi"), 0 }, { L("EfektifSatis"), 1.0 } },
            QVariantMap { { L("DovizTipi"), 1 }, { L("EfektifSatis"), 32.5 } },
            QVariantMap { { L("DovizTipi"), 160 }, { L("EfektifSatis"), 1.0 } } };
        firmaYerelDovizTuru() = 160;
    }
    // The currency list is static and would outlive this class, so it is emptied by hand for
    // whatever runs next in the same process.
    void cleanup()
    {
        Static::dovizListesi().clear();
        m_ortam.reset();
    }

    void toplamlar_data()
    {
        QTest::addColumn<QVariantList>("satirlar");
        QTest::addColumn<qint64>("trCode");
        QTest::addColumn<double>("araToplam");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<double>("genelToplam");
        QTest::addColumn<double>("iskonto");
        QTest::addColumn<double>("kampanyasiz");
        QTest::addColumn<double>("ekVergi");
        // Worked through: 118 with 18 percent VAT is 100 net, times 2 is 200. Ten percent off
        // leaves 180 and five percent off that leaves 171, so the discount is 29, the VAT 30.78
        // and the grand total 201.78.
        const QVariantMap kdvDahil { { L("PRICE"), 118.0 }, { L("VATINC"), 1 }, { L("VAT"), 18.0 },
            { L("AMOUNT"), 2.0 }, { L("DISCOUNT1"), 10.0 }, { L("DISCOUNT2"), 5.0 } };
        QTest::newRow("none") << QVariantList() << qint64(8) << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
        // The sixth figure adds up the percentages instead of chaining them and takes them from
        // the grand total: 201.78 * 15 / 100 = 30.267.
        QTest::newRow("VAT-inclusive price")
            << QVariantList { kdvDahil } << qint64(8) << 171.0 << 30.78 << 201.78 << 29.0 << 30.267 << 0.0;
        // Same line, but code 7 reports the discount with VAT: 29 * 1.18 = 34.22. The other totals
        // do not move.
        QTest::newRow("retail shows the discount with VAT")
            << QVariantList { kdvDahil } << qint64(7) << 171.0 << 30.78 << 201.78 << 34.22 << 30.267 << 0.0;
        QVariantMap kampanya = kdvDahil;
        // A campaign reference in slot 1 takes DISCOUNT1 out of the campaign-free figure, leaving
        // 5 percent of 201.78. The full discount of 29 still counts in the normal total.
        kampanya.insert(L("CAMPAIGNREFS1"), 7);
        QTest::newRow("campaign discount left out")
            << QVariantList { kampanya } << qint64(8) << 171.0 << 30.78 << 201.78 << 29.0 << 201.78 * 5 / 100 << 0.0;
        QVariantMap promosyon = kdvDahil;
        // SITEID 1 marks the promotion line here. Its campaign-free discount drops to 0 while the
        // price, VAT and ordinary discount are computed as before.
        promosyon.insert(L("SITEID"), 1);
        QTest::newRow("promotion line adds no own discount")
            << QVariantList { promosyon } << qint64(8) << 171.0 << 30.78 << 201.78 << 29.0 << 0.0 << 0.0;
        // Worked through: 300 less 10 percent twice is 243, a discount of 57. The additional tax
        // is 3 * 0.5 plus 243 * 0.02, that is 1.5 + 4.86 = 6.36. VAT is taken on 243 + 6.36 and
        // gives 49.872, for a total of 299.232. Just one of the two 10 percent discounts enters
        // the campaign-free figure.
        const QVariantMap ekVergili { { L("PRICE"), 100.0 }, { L("VAT"), 20.0 }, { L("AMOUNT"), 3.0 },
            { L("DISCOUNT1"), 10.0 }, { L("DISCOUNT4"), 10.0 }, { L("ADDTAXCONVFACT"), 0.5 }, { L("ADDTAXRATE"), 0.02 },
            { L("EFFECTKDV"), 0 } };
        QTest::newRow("additional tax with VAT on it") << QVariantList { ekVergili } << qint64(8) << 243.0 << 49.872
                                                       << 299.232 << 57.0 << 299.232 * 10 / 100 << 6.36;
        // LINETYPE 5 keeps the 2 * 10 out of the sub-total but in the grand total, so 0 and 20 are
        // both right for the same line.
        QVariantMap depozito { { L("PRICE"), 10.0 }, { L("VAT"), 0.0 }, { L("AMOUNT"), 2.0 }, { L("LINETYPE"), 5 } };
        QTest::newRow("deposit line outside the sub-total")
            << QVariantList { depozito } << qint64(8) << 0.0 << 0.0 << 20.0 << 0.0 << 0.0 << 0.0;
    }
    void toplamlar()
    {
        QFETCH(QVariantList, satirlar);
        QFETCH(qint64, trCode);
        QList<QVariantMap> l;
        for (const QVariant &v : satirlar)
            l << v.toMap();
        BllSiparisDetay d;
        // With rows passed in, the condition can stay empty and nothing has to be stored first.
        const LINE_DETAILS t = bekle(d.detayListele(QString(), {}, trCode, l));
        QTEST(t.ARA_TOPLAM, "araToplam");
        QFETCH(double, kdv);
        QFETCH(double, genelToplam);
        QFETCH(double, iskonto);
        QFETCH(double, kampanyasiz);
        QFETCH(double, ekVergi);
        // Seventeen digits are enough to tell any two doubles apart, so a failure shows the exact
        // value and not a rounded one that looks equal.
        QVERIFY2(yakin(t.TOPLAM_KDV, kdv), qPrintable(QString::number(t.TOPLAM_KDV, 'g', 17)));
        QVERIFY(yakin(t.GENEL_TOPLAM, genelToplam));
        // These lines carry no foreign currency, so the total in currency must match the local
        // one.
        QVERIFY(yakin(t.DOVIZ_GENEL_TOPLAM, genelToplam));
        QVERIFY2(yakin(t.TOPLAM_ISKONTO, iskonto), qPrintable(QString::number(t.TOPLAM_ISKONTO, 'g', 17)));
        QVERIFY2(yakin(t.KAMPANYASIZ_TOPLAM_ISKONTO, kampanyasiz),
            qPrintable(QString::number(t.KAMPANYASIZ_TOPLAM_ISKONTO, 'g', 17)));
        QVERIFY(yakin(t.TOPLAM_EK_VERGI, ekVergi));
        QCOMPARE(t.DETAYLAR.size(), satirlar.size());
    }

    void kdvGruplariVeBolunmus()
    {
        BllSiparisDetay d;
        auto s = [](double fiyat, double kdv, qint64 tr) {
            return QVariantMap { { L("PRICE"), fiyat }, { L("VAT"), kdv }, { L("AMOUNT"), 1.0 }, { L("TRCODE"), tr } };
        };
        // Lines are grouped by VAT rate: 10 and 5 at 20 percent share one group with 15 * 0.20 = 3
        // of VAT, and the line at 10 percent forms the second.
        const LINE_DETAILS g
            = bekle(d.detayListele(QString(), {}, 8, QList<QVariantMap> { s(10, 20, 8), s(10, 10, 8), s(5, 20, 8) }));
        QCOMPARE(g.TOPLAM_KDV_GROUP.size(), 2);
        QCOMPARE(g.TOPLAM_KDV_GROUP.at(0).toMap().value(L("KDV_ORANI")).toDouble(), 20.0);
        QVERIFY(yakin(g.TOPLAM_KDV_GROUP.at(0).toMap().value(L("TOPLAM_KDV")).toDouble(), 3.0));

        // the split reads its rows with bound values
        for (const QVariantMap &r : { s(100, 0, 8), s(30, 0, 1), s(50, 0, 3) }) {
            QVariantMap m = r;
            m.insert(L("CLIENTREF"), 42);
            m.insert(L("ORDFICHEREF"), -1);
            BaseRepository(L("M_ORDER_LINE")).insertOrUpdate(m, true);
        }
        // Code 8 counts as outgoing and code 1 as incoming, so the total is 100 - 30 = 70. The
        // line of 50 with code 3 is listed in DETAYLAR but belongs to neither side and does not
        // touch the difference.
        const LINE_DETAILS b = bekle(d.detayListeleGirisCikis(L("CLIENTREF=? and ORDFICHEREF=?"), { 42, -1 }, 8));
        QCOMPARE(b.DETAYLAR.size(), 3);
        QCOMPARE(b.GIREN_DETAYLAR.size(), 1);
        QCOMPARE(b.CIKAN_DETAYLAR.size(), 1);
        QVERIFY(yakin(b.GENEL_TOPLAM_SATIS, 100));
        QVERIFY(yakin(b.GENEL_TOPLAM_ALIS, 30));
        QVERIFY(yakin(b.GENEL_TOPLAM, 70));
        // read from the table, the lines are the stored rows as the record reads them
        const LINE_DETAILS okunan
            = bekle(d.detayListele(L("CLIENTREF=? and ORDFICHEREF=? order by PK_ID"), { 42, -1 }, 8));
        const LINE_DETAILS haritadan = BllSiparisDetay::satirlariListele(satirlar(), 8);
        QCOMPARE(okunan.DETAYLAR.size(), 3);
        // Without the split the three lines are simply added: 100 + 30 + 50 = 180.
        QVERIFY(yakin(okunan.GENEL_TOPLAM, 180));
        // Comparing the JSON of each line covers its serialised fields at once, so reading through
        // the record and reading through a map cannot drift apart unnoticed.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(okunan.DETAYLAR.at(i).toJson(), haritadan.DETAYLAR.at(i).toJson());
        // a condition is bound, never pasted: a text value matches nothing
        const LINE_DETAILS hic = bekle(d.detayListele(L("CLIENTREF=?"), { L("42 or 1=1") }, 8));
        QCOMPARE(hic.DETAYLAR.size(), 0);
    }

    void satirEkle_data()
    {
        QTest::addColumn<double>("birimFiyatGirilen");
        QTest::addColumn<qint64>("incvat");
        QTest::addColumn<qint64>("doviz");
        QTest::addColumn<double>("giris");
        QTest::addColumn<qint64>("mtype");
        QTest::addColumn<qint64>("trCode");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("birimFiyat");
        QTest::addColumn<double>("prPrice");
        QTest::addColumn<qint64>("vatinc");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<double>("toplam");
        // GIRIS 12 turns the entered 2 into 24 pieces, and 10 at the rate 32.5 becomes 325. With
        // 20 percent VAT on top the total is 24 * 325 * 1.2 = 9360.
        QTest::newRow("foreign currency, GIRIS, wholesale")
            << 10.0 << qint64(0) << qint64(1) << 12.0 << qint64(2) << qint64(8) << 24.0 << 325.0 << 10.0 << qint64(0)
            << 20.0 << 9360.0;
        // Code 7 puts the VAT into the price: 325 becomes 390 and the original price 10 becomes
        // 12, with VATINC set to 1. The total stays 9360, since 24 * 390 needs no further VAT.
        QTest::newRow("retail makes the price VAT-inclusive")
            << 10.0 << qint64(0) << qint64(1) << 12.0 << qint64(2) << qint64(7) << 24.0 << 390.0 << 12.0 << qint64(1)
            << 20.0 << 9360.0;
        QTest::newRow("retail from 100 without VAT")
            << 100.0 << qint64(0) << qint64(160) << 0.0 << qint64(2) << qint64(7) << 2.0 << 120.0 << 120.0 << qint64(1)
            << 20.0 << 240.0;
        // The reverse direction: code 8 takes the VAT out, 120 / 1.2 = 100, and clears VATINC. The
        // customer still pays 240.
        QTest::newRow("wholesale from 120 with VAT")
            << 120.0 << qint64(1) << qint64(160) << 0.0 << qint64(2) << qint64(8) << 2.0 << 100.0 << 100.0 << qint64(0)
            << 20.0 << 240.0;
        // Code 1 converts in neither direction, so the 120 with VAT is stored as it came.
        QTest::newRow("order keeps the price's VAT basis")
            << 120.0 << qint64(1) << qint64(160) << 0.0 << qint64(1) << qint64(1) << 2.0 << 120.0 << 120.0 << qint64(1)
            << 20.0 << 240.0;
        // The product carries VAT 20, yet code 11 stores 0.
        QTest::newRow("scrap slip has no VAT") << 0.0 << qint64(0) << qint64(160) << 0.0 << qint64(-1) << qint64(11)
                                               << 2.0 << 0.0 << 0.0 << qint64(0) << 0.0 << 0.0;
    }
    void satirEkle()
    {
        QFETCH(double, birimFiyatGirilen);
        QFETCH(qint64, incvat);
        QFETCH(qint64, doviz);
        QFETCH(double, giris);
        QFETCH(qint64, mtype);
        QFETCH(qint64, trCode);
        BllSiparisDetay d;
        // The entered quantity is 2 in each data row; the miktar column holds what should be
        // stored after the GIRIS factor is applied.
        const IslemSonucu r = bekle(
            ekle(d, urun(7, { { L("GIRIS"), giris } }), 2, fiyat(birimFiyatGirilen, incvat, doviz), mtype, trCode));
        QCOMPARE(r.kod(), 1);
        const QList<QVariantMap> l = satirlar();
        QCOMPARE(l.size(), 1);
        const QVariantMap s = l.first();
        QTEST(s.value(L("AMOUNT")).toDouble(), "miktar");
        QFETCH(double, birimFiyat);
        QFETCH(double, prPrice);
        QVERIFY(yakin(s.value(L("PRICE")).toDouble(), birimFiyat));
        QVERIFY(yakin(s.value(L("TPRICE")).toDouble(), birimFiyat));
        QVERIFY(yakin(s.value(L("PRPRICE")).toDouble(), prPrice));
        QTEST(s.value(L("VATINC")).toLongLong(), "vatinc");
        QTEST(s.value(L("VAT")).toDouble(), "kdv");
        // PRCURR keeps the currency the price was given in, even though PRICE has already been
        // converted to the local one.
        QCOMPARE(s.value(L("PRCURR")).toLongLong(), doviz);
        QCOMPARE(s.value(L("ORDFICHEREF")).toLongLong(), qint64(-1));
        QCOMPARE(s.value(L("CLIENTREF")).toLongLong(), qint64(42));
        QCOMPARE(s.value(L("SOURCEINDEX")).toLongLong(), qint64(1));
        // The result must carry the key of the stored row, so a caller can find the new line
        // without another search.
        QCOMPARE(r.SonucJSON.toMap().value(L("PK_ID")), s.value(L("PK_ID")));
        QFETCH(double, toplam);
        // Totalling the stored row again proves that PRICE, VATINC and VAT fit together; a wrong
        // pair would count the VAT twice or lose it.
        const LINE_DETAILS t = BllSiparisDetay::satirlariListele(l, trCode);
        QVERIFY2(yakin(t.GENEL_TOPLAM, toplam), qPrintable(QString::number(t.GENEL_TOPLAM, 'g', 17)));
    }

    void birlesme()
    {
        BllSiparisDetay d;
        // The first add sets quantity 2, price 10 and discount 5. The later adds of the same
        // product must land on this row: 2 + 3 = 5, then 5 + 3 = 8.
        QCOMPARE(bekle(ekle(d, urun(), 2, fiyat(10), 1, 1, {}, bos(), 5, 0)).kod(), 1);
        // without a price object the stored price and discounts stay
        QCOMPARE(bekle(ekle(d, urun(), 3, std::nullopt)).kod(), 1);
        QList<QVariantMap> l = satirlar();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value(L("AMOUNT")).toDouble(), 5.0);
        QCOMPARE(l.first().value(L("PRICE")).toDouble(), 10.0);
        QCOMPARE(l.first().value(L("DISCOUNT1")).toDouble(), 5.0);
        QCOMPARE(l.first().value(L("OKUTMA_MIKTARI")).toDouble(), 2.0);
        // with one, the new price and discounts win
        bekle(ekle(d, urun(), 3, fiyat(12), 1, 1, {}, bos(), 2, 1));
        l = satirlar();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value(L("AMOUNT")).toDouble(), 8.0);
        QCOMPARE(l.first().value(L("PRICE")).toDouble(), 12.0);
        QCOMPARE(l.first().value(L("DISCOUNT2")).toDouble(), 1.0);
    }

    // Each row changes a single property of the second add. A difference in that property must be
    // enough to stop the merge that birlesme relies on.
    void ikinciSatir_data()
    {
        QTest::addColumn<QString>("fark");
        QTest::newRow("unit") << "unit";
        QTest::newRow("variant") << "variant";
        QTest::newRow("serial/lot") << "serilot";
        QTest::newRow("special code") << "specode";
        QTest::newRow("price with the price column in the key") << "price";
        QTest::newRow("a campaign's own line") << "kampanya";
    }
    void ikinciSatir()
    {
        QFETCH(QString, fark);
        BllSiparisDetay d;
        bekle(ekle(d, urun(), 1, fiyat(10)));
        QVariantMap u = urun();
        QVariantMap varyant = bos();
        SiparisDetayEkleSecenekleri s;
        M_ITEM_PRICE_LIST f = fiyat(10);
        if (fark == L("unit")) {
            u.insert(L("UNITLINEREF"), 2);
        } else if (fark == L("variant")) {
            varyant = { { L("LOGICALREF"), 3 }, { L("CODE"), L("K") }, { L("NAME"), L("Kırmızı") } };
        } else if (fark == L("serilot")) {
            M_SERILOT_BELGE sl;
            sl.setDeger(L("SLREF"), 9);
            sl.setDeger(L("SERI_LOT_CODE"), L("LOT9"));
            s.seriLotBilgisi = sl;
        } else if (fark == L("specode")) {
            s.specode = L("GAZ");
        } else if (fark == L("kampanya")) {
            s.kampanyaBilgisi = QVariantMap { { L("CONDITEMCODE"), L("ABC") } };
        } else {
            // Price is not part of the merge key by default, as birlesme shows by merging 10 with
            // 12. The setting with column 0 adds it, so 10 and 11 become separate lines.
            Static::ayarlarJsonSistem().insert(L("VARMI_FILTRELENECEK_SUTUNLAR"), QVariantList { 0 });
            f = fiyat(11);
        }
        bekle(ekle(d, u, 1, f, 1, 1, s, varyant));
        QCOMPARE(satirlar().size(), 2);
    }

    // With a serial list the number of entries decides the quantity: three serials give 3 although
    // 1 is passed in.
    void seriLotListesi()
    {
        BllSiparisDetay d;
        SiparisDetayEkleSecenekleri s;
        for (int i = 0; i < 3; ++i) {
            M_SERILOT_BELGE sl;
            sl.setDeger(L("SERI_LOT_CODE"), QStringLiteral("S%1").arg(i));
            s.seriLotListesi << sl;
        }
        bekle(ekle(d, urun(), 1, fiyat(10), 1, 1, s));
        QCOMPARE(satirlar().first().value(L("AMOUNT")).toDouble(), 3.0);
        // the list replaces the quantity instead of adding to it
        bekle(ekle(d, urun(), 1, fiyat(10), 1, 1, s));
        const QList<QVariantMap> l = satirlar();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value(L("AMOUNT")).toDouble(), 3.0);
        // Reads the stored SERI_LOT_JSON back to show that codes and order survive. Empty or
        // broken text gives an empty list instead of a failure.
        QCOMPARE(BllSeriLot::belgeDetaySerilotString(
                     BllSeriLot::belgeIcinSeriLotListesiOlustur(l.first().value(L("SERI_LOT_JSON")))),
            L("S0 - S1 - S2"));
        QVERIFY(BllSeriLot::belgeIcinSeriLotListesiOlustur(QString()).isEmpty());
        QVERIFY(BllSeriLot::belgeIcinSeriLotListesiOlustur(L("{bozuk")).isEmpty());
    }

    void hizmetIrsaliyede()
    {
        BllSiparisDetay d;
        // A product with a negative reference is turned down on a code 8 slip with its own result,
        // 99, rather than the 2 used by the other refusals here.
        QCOMPARE(bekle(ekle(d, urun(-5), 1, fiyat(10), 3, 8)).kod(), 99);
        QVERIFY(satirlar().isEmpty());
    }

    void tupKartiIkinciKez()
    {
        BllSiparisDetay d;
        SiparisDetayEkleSecenekleri s;
        M_TUP_KIMLIK_KARTI k;
        k.setDeger(L("SERI_NO"), L("T-1"));
        s.tkk = k;
        QCOMPARE(bekle(ekle(d, urun(), 1, fiyat(10), 1, 1, s)).kod(), 1);
        // The same cylinder serial cannot be entered twice: the second add returns 2 and no second
        // line appears, where a plain product would merge and return 1.
        QCOMPARE(bekle(ekle(d, urun(), 1, fiyat(10), 1, 1, s)).kod(), 2);
        QCOMPARE(satirlar().size(), 1);
    }

    // A line over the user's discount limit is refused and says so.
    void iskontoSiniriAsilinca()
    {
        // This replaces the user stored by init with one whose AUTH_ID is 3 and whose line limit
        // is 10 percent.
        yetki(3, { { L("SIPARIS_MAX_ISKONTO_ORAN_SATIR"), 10.0 } });
        BllSiparisDetay d;
        // Discounts of 7 and 5 exceed the limit whether added (12) or chained (11.65). The later
        // pair of 5 and 5 gives at most 10 and passes, so reaching the limit is still allowed.
        const IslemSonucu r = bekle(ekle(d, urun(), 1, fiyat(10), 1, 1, {}, bos(), 7, 5));
        QCOMPARE(r.kod(), 2);
        QVERIFY(satirlar().isEmpty());
        QCOMPARE(bekle(ekle(d, urun(), 1, fiyat(10), 1, 1, {}, bos(), 5, 5)).kod(), 1);
        QCOMPARE(satirlar().size(), 1);
    }

    // Two scans of one item that are not waited for still make one line of 2.
    void beklenmeyenIkiEkleme()
    {
        // a warehouse transfer line asks the service for the stock between the merge lookup
        // and the write, so each add really waits in the middle
        FakeService servis;
        KavLocalStorage().storageServisBilgisiEkle({ { L("Adres"), servis.adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        servis.isleyici(L("/api/Malzeme/StokDepoDurum"), [](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = QVariantList { QVariantMap { { L("WAREHOUSE_NUMBER"), 1 }, { L("AMOUNT"), 100.0 } } };
            FakeService::Cevap c = FakeService::sonuc(s);
            // The delay keeps the first add suspended long enough for the second one to start
            // before anything is written.
            c.gecikmeMs = 50;
            return c;
        });
        // Two separate objects are used, so the adds must be kept in order across instances and
        // not just within one.
        BllSiparisDetay d1, d2;
        // A QCoro task starts running when it is called, so both adds are under way before the
        // first wait. They hold references to d1 and d2, so both must be finished before the
        // function returns.
        auto a = ekle(d1, urun(), 1, fiyat(10), -99, 25);
        auto b = ekle(d2, urun(), 1, fiyat(10), -99, 25);
        bekle(std::move(a));
        bekle(std::move(b));
        const QList<QVariantMap> l = satirlar();
        // Had both looked for a line to merge with before either had written, there would be two
        // lines of 1. The two service requests show that neither add skipped its stock query.
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value(L("AMOUNT")).toDouble(), 2.0);
        QCOMPARE(servis.isteklerYolu(L("/api/Malzeme/StokDepoDurum")).size(), 2);
    }

    void promosyonSirasi()
    {
        BllSiparisDetay d;
        bekle(ekle(d, urun(), 1, fiyat(10)));
        // The time is read while the main line is the sole row, before the promotion line joins it
        // in the table.
        const KavTarih ana = *KavTarih::oku(satirlar().first().value(L("DATE_")).toString());
        SiparisDetayEkleSecenekleri s;
        s.mtype = 1;
        // Called directly because ekle fixes two of the arguments at 0 that are 1 here. For the
        // same reason s.mtype is set by hand above.
        const IslemSonucu r = bekle(d.siparisDetayEkle(
            urun(), cari(), -1, 1, fiyat(0), 0, 0, 0, QString(), 1, 1, 1, std::nullopt, 2, 0, bos(), 1, 0, 0, 0, s));
        const KavTarih promo = *KavTarih::oku(r.SonucJSON.toMap().value(L("DATE_")).toString());
        // The promotion line is dated 20 ms before its main line, so sorting by DATE_ keeps the
        // two next to each other.
        QCOMPARE(promo.zaman.msecsTo(ana.zaman), qint64(20));
    }

    // Only this document's lines decide where a line shows: a free line of a saved
    // document or of a parked sale lends its time to no one.
    void promosyonSirasiBelgeIcinde()
    {
        // Both stored rows share customer 42, product 7 and SITEID 1 with the new line and differ
        // from its document in one way each: this one by ORDFICHEREF 5, the next by ARA_SATIS_ID
        // 3.
        BaseRepository(L("M_ORDER_LINE"))
            .insertOrUpdate({ { L("CLIENTREF"), 42 }, { L("STOCKREF"), 7 }, { L("ORDFICHEREF"), 5 },
                                { L("ARA_SATIS_ID"), -1 }, { L("SITEID"), 1 }, { L("DATE_"), L("2024-01-01T10:00:00.000") } },
                true);
        BaseRepository(L("M_ORDER_LINE"))
            .insertOrUpdate({ { L("CLIENTREF"), 42 }, { L("STOCKREF"), 7 }, { L("ORDFICHEREF"), -1 },
                                { L("ARA_SATIS_ID"), 3 }, { L("SITEID"), 1 }, { L("DATE_"), L("2024-01-01T10:00:00.000") } },
                true);
        BllSiparisDetay d;
        const IslemSonucu r = bekle(ekle(d, urun(), 1, fiyat(10)));
        QCOMPARE(r.kod(), 1);
        const KavTarih t = *KavTarih::oku(r.SonucJSON.toMap().value(L("DATE_")).toString());
        // The date alone is enough to check: a time borrowed from either stored row, even shifted
        // by milliseconds, would still fall on 1 January 2024.
        QVERIFY2(t.zaman.date() != QDate(2024, 1, 1), qPrintable(t.yaz()));
    }

    // A line of nothing is refused on every road and stores nothing.
    void miktarSifir_data()
    {
        QTest::addColumn<double>("miktar");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -2.0;
    }
    void miktarSifir()
    {
        QFETCH(double, miktar);
        BllSiparisDetay d;
        QCOMPARE(bekle(ekle(d, urun(), miktar, fiyat(10))).kod(), 2);
        QVERIFY(satirlar().isEmpty());
        // nor does it reach a stored line of the item
        bekle(ekle(d, urun(), 2, fiyat(10)));
        // The price differs on purpose. Merging a quantity of 0 would leave AMOUNT at 2 and go
        // unnoticed, but PRICE would change from 10 to 12.
        QCOMPARE(bekle(ekle(d, urun(), miktar, fiyat(12))).kod(), 2);
        QCOMPARE(satirlar().size(), 1);
        QCOMPARE(satirlar().first().value(L("AMOUNT")).toDouble(), 2.0);
        QCOMPARE(satirlar().first().value(L("PRICE")).toDouble(), 10.0);
    }

    void stokKontrolu()
    {
        // Replaces the rights string from init and leaves the stored user as it is. It must be in
        // place before the first add.
        KavLocalStorage().setLocalStorageString(L("yetki"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { L("YETKI_ROOT"),
                QVariantMap {
                    { L("MALZEME_YETKI"), QVariantMap { { L("SIPARISTE_NEGATIF_SEVIYE_KONTROLU"), 1 } } } } } })));
        BllSiparisDetay d;
        // With 3 in stock, 4 is refused and exactly 3 is accepted, so the line may use up the
        // stock but not go below zero.
        QCOMPARE(bekle(ekle(d, urun(7, { { L("CIKIS"), 3.0 } }), 4, fiyat(10))).kod(), 2);
        QVERIFY(satirlar().isEmpty());
        QCOMPARE(bekle(ekle(d, urun(7, { { L("CIKIS"), 3.0 } }), 3, fiyat(10))).kod(), 1);
        // a purchase order is not held to the stock
        QCOMPARE(bekle(ekle(d, urun(8, { { L("CIKIS"), 0.0 } }), 4, fiyat(10), 1, 2)).kod(), 1);
        // without a product row the check lets the line through
        QVERIFY(bekle(d.negatifSeviyeKontrol(std::nullopt, 1, 8, 2, {}, false, false)));
    }

    void maliyetAltinda_data()
    {
        QTest::addColumn<qint64>("trCode");
        QTest::addColumn<int>("kod");
        QTest::newRow("sale below cost") << qint64(8) << 2;
        QTest::newRow("count slip may") << qint64(51) << 1;
    }
    void maliyetAltinda()
    {
        QFETCH(qint64, trCode);
        KavLocalStorage().setLocalStorageString(L("yetki"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { L("YETKI_ROOT"),
                QVariantMap { { L("MALZEME_YETKI"), QVariantMap { { L("MALIYET_ALTINDA_SATAMASIN"), 1 } } } } } })));
        // The price of 10 lies under the PRICE_TRY of 12. Both data rows use these same figures,
        // so the document code alone decides between refusal and acceptance.
        M_ITEM_PRICE_LIST f = fiyat(10);
        f.setDeger(L("PRICE_TRY"), 12.0);
        BllSiparisDetay d;
        // QTEST needs the exact type of the data column, hence the cast to int.
        QTEST(int(bekle(ekle(d, urun(), 1, f, -1, trCode)).kod()), "kod");
        QFETCH(int, kod);
        QCOMPARE(satirlar().size(), kod == 1 ? 1 : 0);
    }

    // A new price in a foreign currency is converted; an unreadable rate keeps the old one.
    void guncelleFiyatla()
    {
        // The price list row matches the line by product 7 and unit 1. It holds 10 in currency 1,
        // so the update should store 10 * 32.5 = 325 with the rate in TRRATE.
        BaseRepository(L("M_ITEM_PRICE_LIST"))
            .insertOrUpdate({ { L("CARDREF"), 7 }, { L("PTYPE"), 2 }, { L("ACTIVE"), 0 }, { L("UOMREF"), 1 },
                                { L("PRICE"), 10.0 }, { L("CURRENCY"), 1 }, { L("INCVAT"), 0 },
                                { L("CLIENTCODE"), QString() }, { L("CLSPECODE"), QString() } },
                true);
        BllSiparisDetay d;
        bekle(ekle(d, urun(), 1, fiyat(5)));
        QVariantMap s = satirlar().first();
        bekle(d.siparisDetayGuncelle(s, 1, false, 1, cari(), std::nullopt, true));
        QVariantMap y = satirlar().first();
        QCOMPARE(y.value(L("PRICE")).toDouble(), 325.0);
        QCOMPARE(y.value(L("TRRATE")).toDouble(), 32.5);
        QCOMPARE(y.value(L("PRCURR")).toLongLong(), qint64(1));

        // The currency is still listed but has no EfektifSatis, so no rate can be read. The price
        // is first set to 5, which makes a kept price distinguishable from 10, 325 or 0.
        Static::dovizListesi() = { QVariantMap { { L("DovizTipi"), 1 } } };
        y.insert(L("PRICE"), 5.0);
        bekle(d.siparisDetayGuncelle(y, 1, false, 1, cari(), std::nullopt, true));
        QCOMPARE(satirlar().first().value(L("PRICE")).toDouble(), 5.0);
    }

    void guncelle()
    {
        BllSiparisDetay d;
        bekle(ekle(d, urun(), 1, fiyat(10)));
        QVariantMap s = satirlar().first();
        s.insert(L("AMOUNT"), 6.0);
        // Once the line refers to a demand line, the quantity pegged to it must follow AMOUNT:
        // changing 1 to 6 stores 6 in DEMPEGGEDAMNT as well.
        s.insert(L("DEMAND_LINE_REF"), 3);
        bekle(d.siparisDetayGuncelle(s, 1, false, 1));
        const QVariantMap y = satirlar().first();
        QCOMPARE(y.value(L("AMOUNT")).toDouble(), 6.0);
        QCOMPARE(y.value(L("DEMPEGGEDAMNT")).toDouble(), 6.0);
        // The edited map still carries its PK_ID, so the update must change that row and not add a
        // second one.
        QCOMPARE(satirlar().size(), 1);
    }
};

// The .moc include that follows is required because the Q_OBJECT class is declared in a .cpp file;
// without it the meta-object code would be missing at link time.
KAV_TEST(SiparisDetayTest)
#include "tst_SiparisDetayTest.moc"
