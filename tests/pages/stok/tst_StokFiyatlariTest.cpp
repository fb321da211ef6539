/*
 * Exercises two price views of a stock item: the last sale and purchase prices asked from the
 * service, and the price list read from the local database. FakeService plays the service: it
 * gives prepared answers and keeps the requests, so a test can check both what was sent and what
 * the page made of the reply. Local prices, units and items are rows written straight into the
 * tables. Rights and settings are stored before the page object is created. The page opener and
 * the row limit outlive a single test, so cleanup takes them back.
 */
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "StokFiyatListesiBack.h"
#include "StokKatalogu.h"
#include "StokLocalFiyatlarBack.h"
#include "TestOrtami.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace StokKatalogu;

namespace {

const QString sonFiyatYolu = QStringLiteral("/api/Malzeme/StokSonAlisSatisFiyatGetir");

// Builds the whole rights text around the argument, so a test holds just the MALZEME_YETKI members
// it names. The argument is raw JSON without the outer braces, for example "SATIS_FIYATLARI":1.
void haklar(const QString &malzeme)
{
    KavLocalStorage().setLocalStorageString("yetki", QString(R"({"YETKI_ROOT":{"MALZEME_YETKI":{%1}}})").arg(malzeme));
}

// One answer row in the service's column names. PRICE and LINENET are in local money, LINENET
// being the total for AMOUNT units; TRRATE converts, so 300 at rate 30 is a price of 10. DATE_ is
// left out, and a row without it counts as dated now.
QVariantMap sonFiyat(double fiyat, double kur, double net, double miktar, int kdvDahil = 0, double kdv = 0)
{
    return { { "PRICE", fiyat }, { "TRRATE", kur }, { "LINENET", net }, { "AMOUNT", miktar }, { "VATINC", kdvDahil },
        { "VAT", kdv }, { "DOVIZ", "TL" } };
}

// Adds a price row for item 7. Kind 1 is a purchase price and kind 2 a sale price; a null customer
// or special code puts no restriction on the row.
void fiyat(int ref, int tur, const QVariant &musteri, const QVariant &ozel, int uom = 1, double tutar = 10)
{
    sql("insert into M_ITEM_PRICE_LIST (LOGICALREF, CARDREF, PTYPE, UOMREF, PRICE, CURRENCY, INCVAT, CLIENTCODE, "
        "CLSPECODE) values (?,7,?,?,?,160,1,?,?)",
        { ref, tur, uom, tutar, musteri, ozel });
}

// Keeps the order of the rows, so comparing the result checks the sorting as well as the
// filtering.
QList<qint64> refler(const QList<QVariantMap> &l)
{
    QList<qint64> r;
    for (const QVariantMap &m : l)
        r << m.value("LOGICALREF").toLongLong();
    return r;
}

} // namespace

class StokFiyatlariTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

private Q_SLOTS:
    // Needed once before the rest, since several tests compare page texts with getLangData
    // results.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle("tr")); }

    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // The pages find the service through this stored address, so it has to be written after
        // the fake service has one and before a page sends anything.
        KavLocalStorage().storageServisBilgisiEkle({ { "Adres", m_servis->adres() } });
        birimler();
    }

    // Runs after each data row too. The opener and the limit live in static storage; left in
    // place, they would reach the next test. The service goes before the environment, the reverse
    // of init.
    void cleanup()
    {
        SayfaKayitlari::acici() = {};
        Static::ayarlarJsonSistem().remove("ALIS_SATIS_FIYAT_LIMIT");
        m_servis.reset();
        m_ortam.reset();
    }

    // Expected values per row: P is the price in the row's currency, n the net unit price in that
    // currency, d the discount in percent and u the net unit price in local money.
    void hesap_data()
    {
        QTest::addColumn<QVariantMap>("satir");
        QTest::addColumn<double>("P");
        QTest::addColumn<double>("n");
        QTest::addColumn<double>("d");
        QTest::addColumn<double>("u");
        QTest::newRow("discount 10") << sonFiyat(100, 1, 450, 5) << 100.0 << 90.0 << 10.0 << 90.0;
        // VAT is added to n alone: 450 / 5 = 90, times 1.20 is 108. Against a price of 100 that
        // gives a discount of -8, while u stays 90.
        QTest::newRow("VAT included") << sonFiyat(100, 1, 450, 5, 1, 20) << 100.0 << 108.0 << -8.0 << 90.0;
        // 300 / 30 = 10 and 1350 / 5 = 270 local, which is 270 / 30 = 9 in the currency; from 10
        // to 9 is 10 percent.
        QTest::newRow("foreign currency") << sonFiyat(300, 30, 1350, 5) << 10.0 << 9.0 << 10.0 << 270.0;
        QTest::newRow("rate 0 read as 1") << sonFiyat(100, 0, 450, 5) << 100.0 << 90.0 << 10.0 << 90.0;
        // Quantity 0 gives a net of 0 instead of a division by zero, and so a discount of 100.
        QTest::newRow("no quantity") << sonFiyat(100, 1, 450, 0) << 100.0 << 0.0 << 100.0 << 0.0;
        // With no price there is nothing to take a percentage of, so the discount is 0 although
        // the net is 90.
        QTest::newRow("no price") << sonFiyat(0, 1, 450, 5) << 0.0 << 90.0 << 0.0 << 90.0;
        QTest::newRow("neither") << sonFiyat(0, 1, 0, 0) << 0.0 << 0.0 << 0.0 << 0.0;
    }

    void hesap()
    {
        QFETCH(QVariantMap, satir);
        QFETCH(double, P);
        QFETCH(double, n);
        QFETCH(double, d);
        QFETCH(double, u);
        const auto h = StokFiyatListesiBack::hesapla(satir);
        QCOMPARE(h.P, P);
        QCOMPARE(h.n, n);
        QCOMPARE(h.u, u);
        // QCOMPARE's tolerance for doubles is relative and leaves no slack around an expected 0,
        // so the discount is checked against an absolute bound.
        QVERIFY(qAbs(h.d - d) < 1e-9);
        QVERIFY(std::isfinite(h.d) && std::isfinite(h.n));
    }

    // Local amounts in brackets appear only when the rate differs from 1: here the price 300 and
    // the net 270, hence exactly two texts. A VAT-included row carries its own mark and shows the
    // net with VAT, 108.
    void ypbMetinleri()
    {
        const QStringList yabanci = StokFiyatListesiBack::satirMetinleri(sonFiyat(300, 30, 1350, 5));
        QCOMPARE(yabanci.filter(" Ypb)").size(), 2);
        QVERIFY(yabanci.contains("    (" + Ortak::formatMoney(300) + " Ypb)"));
        QVERIFY(yabanci.contains("    (" + Ortak::formatMoney(270) + " Ypb)"));
        QVERIFY(StokFiyatListesiBack::satirMetinleri(sonFiyat(100, 1, 450, 5)).filter("Ypb").isEmpty());
        const QStringList dahil = StokFiyatListesiBack::satirMetinleri(sonFiyat(100, 1, 450, 5, 1, 20));
        QVERIFY(dahil.contains("    (" + Static::getLangData("kdv_dahil") + ")"));
        QVERIFY(dahil.contains("(İ) " + Ortak::formatMoney(108) + " TL"));
    }

    void enYeniler()
    {
        QVariantList satirlar;
        for (int i = 1; i <= 30; ++i) {
            QVariantMap s = sonFiyat(i, 1, i, 1);
            s.insert("DATE_", QDate(2024, 1, 1).addDays(i).toString(Qt::ISODate));
            satirlar << s;
        }
        QVariantMap tarihsiz = sonFiyat(99, 1, 99, 1);
        // Placed in the middle, so it can only come first through sorting, not through its
        // position in the input.
        satirlar.insert(5, tarihsiz);
        const QList<QVariantMap> l = StokFiyatListesiBack::generateListView(satirlar, 20);
        QCOMPARE(l.size(), 20);
        QCOMPARE(l.first().value("PRICE").toDouble(), 99.0); // no date counts as now
        QCOMPARE(l.at(1).value("PRICE").toDouble(), 30.0);
        // The undated row takes one of the 20 places; the other 19 are prices 30 down to 12.
        QCOMPARE(l.last().value("PRICE").toDouble(), 12.0);
    }

    // Tabs follow the rights, sales before purchases. With neither right the page must not even
    // send a request.
    void sekmeler_data()
    {
        QTest::addColumn<QString>("hak");
        QTest::addColumn<QStringList>("sekmeler");
        QTest::addColumn<bool>("istenir");
        const QString satis = Static::getLangData("son_satis_fiyatlari");
        const QString alis = Static::getLangData("son_alis_fiyatlari");
        QTest::newRow("both") << R"("SON_SATIS_FIYATLARI":1,"SON_SATIN_ALMA_FIYATLARI":1)"
                              << QStringList { satis, alis } << true;
        QTest::newRow("purchase only") << R"("SON_SATIN_ALMA_FIYATLARI":1)" << QStringList { alis } << true;
        QTest::newRow("neither: nothing is asked") << R"("SON_SATIS_FIYATLARI":0)" << QStringList {} << false;
    }

    void sekmeler()
    {
        QFETCH(QString, hak);
        QFETCH(QStringList, sekmeler);
        QFETCH(bool, istenir);
        haklar(hak);
        QVariantList satis;
        // 30 rows against a limit of 25, so the size check shows that the setting is applied.
        for (int i = 0; i < 30; ++i)
            satis << sonFiyat(i, 1, i, 1);
        m_servis->sonucVer(sonFiyatYolu, 1, QVariantMap { { "StokSonSatisFiyatlari", satis } });
        Static::ayarlarJsonSistem().insert("ALIS_SATIS_FIYAT_LIMIT", 25);
        StokFiyatListesiBack b("Vida", 7, 12);
        bekle(b.satisAlisFiyatlariGetir());
        QStringList basliklar;
        for (const auto &s : b.sekmeler())
            basliklar << s.baslik;
        QCOMPARE(basliklar, sekmeler);
        const auto istek = m_servis->isteklerYolu(sonFiyatYolu);
        QCOMPARE(istek.size(), istenir ? 1 : 0);
        if (!istenir)
            return;
        QCOMPARE(istek.first().form.value("stok_id"), QString("7"));
        QCOMPARE(istek.first().form.value("cari_id"), QString("12"));
        // Without the right that limits users to their own prices, the seller is sent as -1.
        QCOMPARE(istek.first().form.value("satici_id"), QString("-1"));
        if (sekmeler.size() == 2) {
            QCOMPARE(b.sekmeler().at(0).satirlar.size(), 25);
            QVERIFY(b.sekmeler().at(1).satirlar.isEmpty()); // a missing list counts as empty
        }
    }

    void kendiFiyatlari()
    {
        // With KENDI_FIYATLARINI_GORSUN the request carries the SLSMAN_REF of the stored personnel
        // record, 44, and not its ID or AUTH_ID; the three numbers differ so that a mix-up shows.
        haklar(R"("SON_SATIS_FIYATLARI":1,"KENDI_FIYATLARINI_GORSUN":1)");
        KavLocalStorage().setLocalStorageString("personel", R"({"ID":4,"AUTH_ID":3,"SLSMAN_REF":44})");
        m_servis->sonucVer(sonFiyatYolu, 0, "hata");
        StokFiyatListesiBack b("Vida", 7, -1);
        bekle(b.satisAlisFiyatlariGetir());
        QCOMPARE(m_servis->isteklerYolu(sonFiyatYolu).first().form.value("satici_id"), QString("44"));
        QVERIFY(b.sekmeler().isEmpty()); // the failed answer is no answer map
    }

    // The detail page opens with the item read from the local database. Item 7 exists and opens;
    // item 8 does not, so the opener is never called for it.
    void urunDetayi()
    {
        stok(7, "V7");
        QStringList acilan;
        SayfaKayitlari::acici() = [&acilan](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << s + ":" + a.value("urun").toMap().value("CODE").toString();
            co_return QVariant();
        };
        StokFiyatListesiBack var("Vida", 7, -1);
        bekle(var.urunDetayAc());
        StokFiyatListesiBack yok("Yok", 8, -1);
        bekle(yok.urunDetayAc());
        QCOMPARE(acilan, QStringList({ "StokDetayPage:V7" }));
    }

    // Patterns tried against customer code 120.01. A pattern without a star works as a prefix, and
    // an empty one fits everybody.
    void musteriKodu_data()
    {
        QTest::addColumn<QString>("desen");
        QTest::addColumn<bool>("uyar");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("prefix") << "120" << true;
        QTest::newRow("other prefix") << "121" << false;
        QTest::newRow("lone star") << "*" << true;
        QTest::newRow("prefix and star") << "120*" << true;
        QTest::newRow("other prefix and star") << "121*" << false;
        QTest::newRow("star inside") << "12*01" << true;
        QTest::newRow("dot is no wildcard") << "120.0*" << true;
        // Read as a regular expression, 1.0 would fit the start of 120.01, because the dot would
        // stand for the 2. Taken literally it does not fit.
        QTest::newRow("regex text taken literally") << "1.0*" << false;
    }

    void musteriKodu()
    {
        QFETCH(QString, desen);
        QFETCH(bool, uyar);
        QCOMPARE(StokLocalFiyatlarBack::musteriKoduUyar(desen, "120.01"), uyar);
    }

    void yerelFiyatlar_data()
    {
        QTest::addColumn<QVariantMap>("cari");
        QTest::addColumn<QString>("hak");
        QTest::addColumn<QList<qint64>>("gorunen");
        const QString ikisi = R"("SATIS_FIYATLARI":1,"SATIN_ALMA_FIYATLARI":1)";
        QTest::newRow("no customer") << QVariantMap() << ikisi << QList<qint64> { 1, 2, 3, 4, 5, 6, 7 };
        // Rows 2 and 4 fall out by customer code and row 7 by special code, A against B. Row 6
        // names no customer, so it stays.
        QTest::newRow("customer 120.01") << QVariantMap { { "CODE", "120.01" }, { "SPECODE", "B" } } << ikisi
                                         << QList<qint64> { 1, 3, 5, 6 };
        QTest::newRow("sales only") << QVariantMap() << R"("SATIS_FIYATLARI":1)" << QList<qint64> { 1, 2, 3, 4, 5, 7 };
    }

    void yerelFiyatlar()
    {
        QFETCH(QVariantMap, cari);
        QFETCH(QString, hak);
        QFETCH(QList<qint64>, gorunen);
        haklar(hak);
        fiyat(1, 2, "120", QVariant());
        fiyat(2, 2, "121", QVariant());
        fiyat(3, 2, "120*", "B");
        fiyat(4, 2, "121*", QVariant());
        fiyat(5, 2, "*", "");
        fiyat(6, 1, QVariant(), QVariant(), 2);
        fiyat(7, 2, "", "A"); // another special code
        // Kind 3 is missing from each expected list, even with both rights and no customer.
        fiyat(8, 3, QVariant(), QVariant()); // no kind the page knows
        StokLocalFiyatlarBack b(7, 1, cari.isEmpty() ? std::nullopt : std::optional(cari));
        b.stokFiyatlariGetir();
        QCOMPARE(refler(b.fiyatlar()), gorunen);
        QCOMPARE(b.fiyatBasligi(b.fiyatlar().first()), "₺" + Ortak::formatMoney(10) + "/ADET");
    }

    void yerelFiyatSecimi_data()
    {
        QTest::addColumn<double>("tutar");
        QTest::addColumn<double>("beklenen");
        QTest::addColumn<qint64>("doviz");
        QTest::newRow("per box to unit") << 120.0 << 10.0 << qint64(20);
        // A price of 0 is still handed over, but currency and VAT flag are not copied from the
        // row: they become 160 and 0 instead of 20 and 1.
        QTest::newRow("no price") << 0.0 << 0.0 << qint64(160);
    }

    void yerelFiyatSecimi()
    {
        QFETCH(double, tutar);
        QFETCH(double, beklenen);
        QFETCH(qint64, doviz);
        sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (3,'K12','KOLI12',0)");
        sql("insert into M_ITEMS (LOGICALREF, CODE, NAME) values (9,'V9','Vida')");
        // Factors 1 and 12 make unit 3 a box of twelve, so 120 per box becomes 120 / 12 = 10 for
        // unit 1, the unit the page is opened with.
        sql("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values (91,9,1,1,1), "
            "(93,9,3,1,12)");
        StokLocalFiyatlarBack b(9, 1, std::nullopt);
        QSignalSpy secildi(&b, &StokLocalFiyatlarBack::secildi);
        bekle(b.stokFiyatSec({ { "PRICE", tutar }, { "UOMREF", 3 }, { "CURRENCY", 20 }, { "INCVAT", 1 } }));
        QCOMPARE(secildi.size(), 1);
        const QVariantMap k = secildi.first().first().toMap();
        QCOMPARE(k.value("PRICE").toDouble(), beklenen);
        QCOMPARE(k.value("CURRENCY").toLongLong(), doviz);
        QCOMPARE(k.value("INCVAT").toLongLong(), tutar > 0 ? 1 : 0);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included below
// it.
KAV_TEST(StokFiyatlariTest)
#include "tst_StokFiyatlariTest.moc"
