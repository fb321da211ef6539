/*
 * Checks which price BllStokFiyat picks for an item, a customer, a unit and a quantity. Most cases
 * fill M_ITEM_PRICE_LIST from a data table, ask stokFiyatGetir for item 7 and compare price and
 * currency. Other tests cover the zero record given when nothing fits, the fallback rows a caller
 * may pass, the last sale price asked from the service before the lists, and the rewriting of a
 * condition text. The rows share one set of defaults, so a case names just the fields that matter
 * to it.
 */
#include "BllStokFiyat.h"
#include "BllViewStokKarti.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QDate>
#include <QTest>
#include <memory>

namespace {

// Dates are counted from today, so the cases do not age. The time is midnight: gun(0) is the very
// start of today.
QString gun(int fark)
{
    return QDate::currentDate().addDays(fark).toString(QStringLiteral("yyyy-MM-dd")) + L("T00:00:00.000");
}

// One price row of item 7 for unit 1 (pieces); `ek` overrides.
QVariantMap satir(double fiyat, QVariantMap ek = {})
{
    // By default a row is valid from ten days ago to ten days ahead, of price type 2, and open to
    // any customer and payment plan. ACTIVE is 0 for a row in use; 1 switches it off.
    QVariantMap s { { L("CARDREF"), 7 }, { L("PTYPE"), 2 }, { L("ACTIVE"), 0 }, { L("BEGDATE"), gun(-10) },
        { L("ENDDATE"), gun(10) }, { L("PRIORITY"), 1 }, { L("UOMREF"), 1 }, { L("UNITCONVERT"), 0 },
        { L("CLIENTCODE"), QString() }, { L("CLSPECODE"), QString() }, { L("PAYPLANREF"), 0 }, { L("PRICE"), fiyat },
        { L("CURRENCY"), 160 }, { L("INCVAT"), 0 } };
    // Inserting under a key that exists replaces its value, so the overrides win over the
    // defaults.
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

// The defaults meet three kinds of rows: the exact code 120.01, a pattern such as 12* and the
// special code BAYI.
M_CLCARD cari(const QString &kod = L("120.01"), const QString &ozel = L("BAYI"))
{
    M_CLCARD c;
    c.setDeger(L("LOGICALREF"), qint64(42));
    c.setDeger(L("CODE"), kod);
    c.setDeger(L("SPECODE"), ozel);
    return c;
}

} // namespace

class StokFiyatTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;

    static void sql(const QString &s) { BaseRepository(L("M_ITEMS")).execRawQuery(s); }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        sql(L("insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1,'AD','ADET',1), (2,'KL','KOLI',0)"));
        sql(L("insert into M_ITEMS (LOGICALREF, CODE, NAME) values (7,'C1','Çay')"));
        // A box (unit 2) holds 12 pieces (unit 1); the conversion cases rest on this factor.
        sql(L("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values "
              "(71,7,1,1,1), (72,7,2,1,12)"));
        BllViewStokKarti().createStokKartiView(false);
    }
    void cleanup() { m_ortam.reset(); }

    void secim_data()
    {
        QTest::addColumn<QVariantList>("satirlar");
        // The quantity is a QVariant so that an invalid one can stand for no quantity; in the
        // payment plan column -1 stands for no plan.
        QTest::addColumn<QVariant>("miktar");
        QTest::addColumn<qint64>("birim");
        QTest::addColumn<qint64>("odemePlani");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<qint64>("doviz");
        const QVariant yok;
        // With no row the answer is still a price: 0 in currency 160.
        QTest::newRow("none") << QVariantList() << QVariant(1.0) << qint64(1) << qint64(-1) << 0.0 << qint64(160);
        QTest::newRow("lowest priority") << QVariantList { satir(5, { { L("PRIORITY"), 2 } }),
            satir(4, { { L("PRIORITY"), 1 } }) }
                                         << QVariant(1.0) << qint64(1) << qint64(-1) << 4.0 << qint64(160);
        // Priority decides only between rows that match the customer equally well: the exact code
        // wins with priority 9 over two rows with priority 0.
        QTest::newRow("exact customer code beats star and special code")
            << QVariantList { satir(1, { { L("CLIENTCODE"), L("*") }, { L("PRIORITY"), 0 } }),
                   satir(2, { { L("CLSPECODE"), L("BAYI") }, { L("PRIORITY"), 0 } }),
                   satir(3, { { L("CLIENTCODE"), L("120.01") }, { L("PRIORITY"), 9 } }) }
            << QVariant(1.0) << qint64(1) << qint64(-1) << 3.0 << qint64(160);
        // 12* covers 120.01, and a match on the customer's code, even by pattern, goes before one
        // on the special code.
        QTest::newRow("prefix pattern beats special code")
            << QVariantList { satir(2, { { L("CLSPECODE"), L("BAYI") } }), satir(6, { { L("CLIENTCODE"), L("12*") } }) }
            << QVariant(1.0) << qint64(1) << qint64(-1) << 6.0 << qint64(160);
        QTest::newRow("special code beats general")
            << QVariantList { satir(9), satir(2, { { L("CLSPECODE"), L("BAYI") } }) } << QVariant(1.0) << qint64(1)
            << qint64(-1) << 2.0 << qint64(160);
        QTest::newRow("another customer's row is no price")
            << QVariantList { satir(9, { { L("CLIENTCODE"), L("320.01") } }) } << QVariant(1.0) << qint64(1)
            << qint64(-1) << 0.0 << qint64(160);
        // The end is today's midnight, which has already passed, so the row counts only if the
        // dates are compared by day.
        QTest::newRow("row ending today counts") << QVariantList { satir(8, { { L("ENDDATE"), gun(0) } }) }
                                                 << QVariant(1.0) << qint64(1) << qint64(-1) << 8.0 << qint64(160);
        QTest::newRow("row from tomorrow is ignored") << QVariantList { satir(8, { { L("BEGDATE"), gun(1) } }) }
                                                      << QVariant(1.0) << qint64(1) << qint64(-1) << 0.0 << qint64(160);
        QTest::newRow("inactive row is ignored") << QVariantList { satir(8, { { L("ACTIVE"), 1 } }) } << QVariant(1.0)
                                                 << qint64(1) << qint64(-1) << 0.0 << qint64(160);
        // Priority 0 puts this row ahead of the plain row of 9 whenever its condition holds, so
        // the price tells whether it did: 7 for met, 9 for not met.
        const QVariantMap onUstu = satir(7, { { L("CONDITION"), L("P2>=10") }, { L("PRIORITY"), 0 } });
        QTest::newRow("condition met at 10")
            << QVariantList { onUstu, satir(9) } << QVariant(10.0) << qint64(1) << qint64(-1) << 7.0 << qint64(160);
        QTest::newRow("condition not met at 9")
            << QVariantList { onUstu, satir(9) } << QVariant(9.0) << qint64(1) << qint64(-1) << 9.0 << qint64(160);
        QTest::newRow("condition never without a quantity")
            << QVariantList { onUstu, satir(9) } << yok << qint64(1) << qint64(-1) << 9.0 << qint64(160);
        // The comma is a decimal sign: 3 is at least 2.5 and below 50, so the row applies.
        QTest::newRow("AND, comma and spaces")
            << QVariantList { satir(7, { { L("CONDITION"), L("P2 >= 2,5 AND P2 < 50") } }) } << QVariant(3.0)
            << qint64(1) << qint64(-1) << 7.0 << qint64(160);
        // A condition that cannot be worked out counts as not met; the search goes on to the row
        // of 9 and does not fail.
        QTest::newRow("broken condition: the next row")
            << QVariantList { satir(7, { { L("CONDITION"), L("P2 >> 3") }, { L("PRIORITY"), 0 } }), satir(9) }
            << QVariant(10.0) << qint64(1) << qint64(-1) << 9.0 << qint64(160);
        // Two rows that differ in plan and price. Plan 5 has a row of its own; plan 7 has none and
        // falls back to the row with plan 0.
        const QVariantList planlar { satir(1, { { L("PAYPLANREF"), 0 }, { L("CLIENTCODE"), L("*") } }),
            satir(5, { { L("PAYPLANREF"), 5 }, { L("CLIENTCODE"), L("*") } }) };
        QTest::newRow("payment plan 5") << planlar << QVariant(1.0) << qint64(1) << qint64(5) << 5.0 << qint64(160);
        QTest::newRow("payment plan 7 takes the plan-less row")
            << planlar << QVariant(1.0) << qint64(1) << qint64(7) << 1.0 << qint64(160);
        // 5 for a piece times 12 pieces gives 60 for a box. Currency 1 shows that the currency
        // comes from the row and not from the default of 160.
        QTest::newRow("piece price converted to a box")
            << QVariantList { satir(5, { { L("UNITCONVERT"), 1 }, { L("CURRENCY"), 1 } }) } << QVariant(1.0)
            << qint64(2) << qint64(-1) << 60.0 << qint64(1);
        // The same row without UNITCONVERT may not be used for a box, so the answer is the empty
        // price, with currency 160 again.
        QTest::newRow("piece price not convertible")
            << QVariantList { satir(5, { { L("UNITCONVERT"), 0 }, { L("CURRENCY"), 1 } }) } << QVariant(1.0)
            << qint64(2) << qint64(-1) << 0.0 << qint64(160);
    }
    void secim()
    {
        QFETCH(QVariantList, satirlar);
        QFETCH(QVariant, miktar);
        QFETCH(qint64, birim);
        QFETCH(qint64, odemePlani);
        const BaseRepository fiyatlar(L("M_ITEM_PRICE_LIST"));
        for (const QVariant &s : satirlar)
            fiyatlar.insertOrUpdate(s.toMap(), true);
        BllStokFiyat f;
        // The invalid quantity and the plan of -1 become nullopt here, so the method sees an
        // argument that was not given and not a special number.
        const M_ITEM_PRICE_LIST sonuc = bekle(f.stokFiyatGetir(cari(), 7, 2, birim,
            miktar.isValid() ? std::optional<double>(miktar.toDouble()) : std::nullopt, std::nullopt,
            odemePlani >= 0 ? std::optional<qint64>(odemePlani) : std::nullopt));
        // A missing field reads as -1, which keeps it apart from a price that really is 0.
        QTEST(sonuc.ondalik(L("PRICE")).value_or(-1), "fiyat");
        QTEST(sonuc.tamsayi(L("CURRENCY")).value_or(-1), "doviz");
    }

    void sifirFiyatVeYedek()
    {
        BllStokFiyat f;
        const M_ITEM_PRICE_LIST sifir = bekle(f.stokFiyatGetir(cari(), 7, 2, 1, 1.0));
        QCOMPARE(sifir.ondalik(L("PRICE")), std::optional<double>(0.0));
        QCOMPARE(sifir.tamsayi(L("INCVAT")), std::optional<qint64>(0));
        // The empty LOGICALREF marks the record as made up and not read from the price list.
        QVERIFY(sifir.bos(L("LOGICALREF")));
        // with no row of its own the first fallback row of the price type is taken
        const QList<QVariantMap> yedek { satir(3, { { L("PTYPE"), 1 } }), satir(4) };
        QCOMPARE(bekle(f.stokFiyatGetir(cari(), 7, 2, 1, 1.0, yedek)).ondalik(L("PRICE")), std::optional<double>(4.0));
    }

    void sonSatisFiyati()
    {
        FakeService servis;
        KavLocalStorage().storageServisBilgisiEkle({ { L("Adres"), servis.adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        // The last sale price is asked from the service only with this setting on and the
        // connection marked as up.
        Static::ayarlarJson().insert(L("SON_SATIS_FIYATI_GETIR"), true);
        // The list price of 9 differs from the 7.5 of the service, so the result shows which
        // source was used.
        BaseRepository(L("M_ITEM_PRICE_LIST")).insertOrUpdate(satir(9), true);
        const QString yol = L("/api/Malzeme/UrunFiyatGetirSonSatis");
        servis.sonucVer(yol, 1, QVariantMap { { L("PRICE"), 7.5 }, { L("CURRENCY"), 160 } });
        BllStokFiyat f;
        QCOMPARE(bekle(f.stokFiyatGetir(cari(), 7, 2, 1, 1.0)).ondalik(L("PRICE")), std::optional<double>(7.5));
        const auto istek = servis.isteklerYolu(yol).last();
        QCOMPARE(istek.form.value(L("urunID")), L("7"));
        QCOMPARE(istek.form.value(L("uomref")), L("1"));
        QCOMPARE(istek.form.value(L("cariKodu")), L("120.01"));
        // a zero, a failure or an answer that is no row leaves it to the price lists
        servis.sonucVer(yol, 1, QVariantMap { { L("PRICE"), 0.0 } });
        QCOMPARE(bekle(f.stokFiyatGetir(cari(), 7, 2, 1, 1.0)).ondalik(L("PRICE")), std::optional<double>(9.0));
        // A list where a single row is expected; it must be treated like no answer, even though
        // the code says success.
        servis.sonucVer(yol, 1, QVariantList { 1, 2 });
        QCOMPARE(bekle(f.stokFiyatGetir(cari(), 7, 2, 1, 1.0)).ondalik(L("PRICE")), std::optional<double>(9.0));
        // A server error must not reach the caller either; the list price is used.
        servis.arizaEkle(FakeService::Ariza::Hata500);
        QCOMPARE(bekle(f.stokFiyatGetir(cari(), 7, 2, 1, 1.0)).ondalik(L("PRICE")), std::optional<double>(9.0));

        servis.sonucVer(
            L("/api/Malzeme/StokSonAlisSatisFiyatGetir"), 1, QVariantList { QVariantMap { { L("X"), 1 } } });
        QCOMPARE(bekle(f.onlineSatisAlisFiyatlariGetir(42, 7)).toList().size(), 1);
        const auto son = servis.isteklerYolu(L("/api/Malzeme/StokSonAlisSatisFiyatGetir")).last();
        // No seller is passed in the call, and it goes out as -1.
        QCOMPARE(son.form.value(L("satici_id")), L("-1"));
        QCOMPARE(son.form.value(L("cari_id")), L("42"));
    }

    void kosulMetni()
    {
        // P2 is replaced by the quantity, AND and OR become && and ||, and the spaces go. A whole
        // quantity keeps a decimal part, so 12 is written as 12.0.
        QCOMPARE(BllStokFiyat::kosulMetni(L("P2 >= 10 AND P2 < 50"), 12), L("12.0>=10&&12.0<50"));
        // The decimal comma of the limit becomes a point: 1,5 turns into 1.5.
        QCOMPARE(BllStokFiyat::kosulMetni(L("P2>1,5 OR P2<0"), 0.5), L("0.5>1.5||0.5<0"));
    }
};

KAV_TEST(StokFiyatTest)
#include "tst_StokFiyatTest.moc"
