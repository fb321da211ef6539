/*
 * Checks the stock views and the search built on them against a database filled with small SQL
 * helpers. A view gives one row per item and unit, with amounts converted, a picture, and in the
 * quick-sale view a price that must equal the one the price lookup finds. The search can answer
 * through a text index kept by triggers or through a plain scan. The tests run it with the index,
 * drop the triggers to force the scan, and demand identical pages. Some settings and the index
 * limit are static, so tests that change those put them back.
 */
#include "BaseRepository.h"
#include "BllStokFiyat.h"
#include "BllViewStokKarti.h"
#include "BllViewStokKartiHs.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {
// Runs one statement, binding the values to the question marks in order.
void sql(const QString &metin, const QVariantList &d = {})
{
    KavSql::calistir(veritabani(), metin, d);
}

// An item with one unit row per (unit line ref, factor1, factor2, barcode).
void stok(int ref, const QString &kod, const QString &ad, double kalan = 10, double cikis = 4, int cardType = 1,
          const QString &ad2 = QString())
{
    sql("insert into M_ITEMS (LOGICALREF, CODE, NAME, NAME2, KALAN, CIKIS, GIRIS, CARDTYPE) values (?,?,?,?,?,?,?,?)",
        {ref, kod, ad, ad2, kalan, cikis, 14.0, cardType});
}

// CONVFACT1 over CONVFACT2 is the factor that turns the item's amounts into this unit. They are
// QVariants so that a test can choose integer or floating values.
void birim(int itemRef, int lineRef, const QVariant &f1, const QVariant &f2, const QString &barkod = QString())
{
    sql("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2, UNIT_BARCODE, WEIGHT) "
        "values (?,?,?,?,?,?,?)",
        {itemRef * 100 + lineRef, itemRef, lineRef, f1, f2, barkod, 2.5});
}

void birimSatiri(int ref, const QString &kod, int anaBirim)
{
    sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (?,?,?,?)", {ref, kod, kod, anaBirim});
}

// Takes the codes in row order, one per unit row, so a comparison checks the sorting too and an
// item with three units shows up three times.
QStringList kodlar(const QList<QVariantMap> &l)
{
    QStringList k;
    for (const auto &s : l)
        k << s.value("CODE").toString();
    return k;
}
} // namespace

class BllViewStokKartiTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> ortam;

private Q_SLOTS:
    // Three unit lines are made for the tests, with ADET as the main unit. Items are inserted
    // later, by the tests, and still appear in the view created here.
    void init()
    {
        ortam = std::make_unique<TestOrtami>();
        birimSatiri(1, "ADET", 1);
        birimSatiri(2, "KOLI", 0);
        birimSatiri(3, "PALET", 0);
        BllViewStokKarti().createStokKartiView(false);
    }
    void cleanup() { ortam.reset(); }

    // Amounts are converted per unit by the two factors: 12 left at 1/3 gives 4, and 6 out gives
    // 2.
    void donusumBirimBasina()
    {
        // Integer factors 1/3 must not truncate to 0; a zero divisor gives 0, not an error.
        stok(1, "S1", "Vida", 12, 6);
        birim(1, 1, 1, 1);
        // Bound as integers on purpose: an integer division would make 1/3 into 0, and the amounts
        // 0 with it.
        birim(1, 2, qlonglong(1), qlonglong(3));
        birim(1, 3, 5, 0);
        birim(1, 9, 1, 1); // no unit line 9: no row
        // The text stands where a condition goes; 1=1 holds for any row and just lets the ORDER BY
        // follow.
        const auto l = BllViewStokKarti().getAllWithSpecificQuery("1=1 ORDER BY UNITLINEREF");
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0].value("KALAN").toDouble(), 12.0);
        QCOMPARE(l[1].value("KALAN").toDouble(), 4.0);
        QCOMPARE(l[1].value("CIKIS").toDouble(), 2.0);
        QCOMPARE(l[2].value("KALAN").toDouble(), 0.0);
        QCOMPARE(l[2].value("CIKIS").toDouble(), 0.0);
        for (const auto &s : l) {
            // GIRIS is not converted: it stays 14 for all three units.
            QCOMPARE(s.value("GIRIS").toDouble(), 14.0);
            QCOMPARE(s.value("RESIM").toString(), QString("assets/img/stok-yok.png"));
            QCOMPARE(s.value("RESIM_URL").toString(), QString("assets/img/stok-yok.png"));
        }
        // An item without unit rows has no row in the view at all.
        stok(2, "S2", "Birimsiz");
        QCOMPARE(BllViewStokKarti().getAll({{"LOGICALREF", 2}}).size(), 0);
    }

    // An item with two pictures must still give one row, with path and URL taken from the one
    // marked DEFAULT_IMAGE.
    void varsayilanResim()
    {
        stok(1, "S1", "Vida");
        birim(1, 1, 1, 1);
        sql("insert into M_IMAGE (IMAGE_TYPE, SOURCE_REF, DEFAULT_IMAGE, IMAGE_PATH, IMAGE_URL) values (1,1,1,'a.jpg','u/a.jpg')");
        sql("insert into M_IMAGE (IMAGE_TYPE, SOURCE_REF, DEFAULT_IMAGE, IMAGE_PATH, IMAGE_URL) values (1,1,0,'b.jpg','u/b.jpg')");
        const auto l = BllViewStokKarti().getAll();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].value("RESIM").toString(), QString("a.jpg"));
        QCOMPARE(l[0].value("RESIM_URL").toString(), QString("u/a.jpg"));
    }

    void hizliSatisFiyati()
    {
        stok(1, "S1", "Vida");
        birim(1, 1, 1, 1);
        birim(1, 2, 1, 1);
        const QString dun = KavTarih::from(QDateTime::currentDateTime().addDays(-1)).yaz();
        const QString yarin = KavTarih::from(QDateTime::currentDateTime().addDays(1)).yaz();
        // Shared by the four rows below; they differ in unit, customer code, special code, dates
        // and price.
        const QString fiyat = "insert into M_ITEM_PRICE_LIST (CARDREF, UOMREF, PTYPE, ACTIVE, CLIENTCODE, CLSPECODE, "
                              "BEGDATE, ENDDATE, PRICE, CURRENCY) values (1,?,2,0,?,?,?,?,?,1)";
        sql(fiyat, {1, "", "", dun, yarin, 7.5});
        sql(fiyat, {1, "C1", "", dun, yarin, 1.0});         // a customer's own price is never joined
        sql(fiyat, {2, "", "", yarin, yarin, 9.0});         // not valid before tomorrow
        sql(fiyat, {1, "", "O'K", dun, yarin, 3.0});        // special code with a quote
        BllViewStokKartiHs hs;
        hs.createStokKartiViewHizliSatis(false);
        auto l = hs.getAllWithSpecificQuery("1=1 ORDER BY UNITLINEREF, PRICE");
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].value("PRICE").toDouble(), 7.5);
        // Unit 2 has just a price that starts tomorrow, so it stays in the view with price 0 and
        // the fallback currency 160; the price rows themselves carry currency 1.
        QCOMPARE(l[1].value("PRICE").toDouble(), 0.0);
        QCOMPARE(l[1].value("PRICE_CURRTYP").toInt(), 160);
        QCOMPARE(l[1].value("PRICE_CYPHCODE").toString(), QString(""));

        // With this setting on and a special code given, the row for that code is used.
        Static::ayarlarJsonSistem().insert("PERAKENDE_FIAYTLARDA_ONTANIMLI_CARI_OZEL_KODUNU_DIKKATE_AL", true);
        // The view exists already from the call above, so this one has to change what it answers.
        // The quote in the code must not break the statement.
        hs.createStokKartiViewHizliSatis(true, "O'K");
        l = hs.getAllWithSpecificQuery("UNITLINEREF = 1");
        // Still one row: the special price of 3.0 takes the place of 7.5 rather than standing
        // beside it.
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].value("PRICE").toDouble(), 3.0);
    }

    // A tile shows the price that adding the item charges: the view takes a price row on
    // the same validity as the line's price lookup, by the day, a missing date unlimited.
    void hizliSatisTarihleri_data()
    {
        QTest::addColumn<QVariant>("bas");
        QTest::addColumn<QVariant>("son");
        QTest::addColumn<double>("fiyat");
        const QDate bugun = QDate::currentDate();
        // Appends the time as raw text, so that the rows cover dates with a time, with
        // milliseconds and with no time at all.
        auto gun = [](const QDate &d, const char *saat) { return QVariant(d.toString(Qt::ISODate) + QString::fromLatin1(saat)); };
        QTest::newRow("no dates") << QVariant() << QVariant() << 95.95;
        QTest::newRow("empty dates") << QVariant(QString()) << QVariant(QString()) << 95.95;
        QTest::newRow("no end") << gun(bugun.addDays(-3), "T00:00:00") << QVariant() << 95.95;
        QTest::newRow("ends today at midnight") << QVariant() << gun(bugun, "T00:00:00.000") << 95.95;
        // Today at 23:59:59.999 already counts as begun, since just the day is compared; an end at
        // midnight today likewise still holds.
        QTest::newRow("begins late today") << gun(bugun, "T23:59:59.999") << gun(bugun.addDays(30), "") << 95.95;
        // Even the last second of yesterday is over today, so no price is found and 0 is expected.
        QTest::newRow("ended yesterday") << QVariant() << gun(bugun.addDays(-1), "T23:59:59") << 0.0;
        QTest::newRow("begins tomorrow") << gun(bugun.addDays(1), "T00:00:00") << QVariant() << 0.0;
    }
    // Asks the view and the price lookup about the same single price row, so a change of the date
    // rule in one of them fails here.
    void hizliSatisTarihleri()
    {
        QFETCH(QVariant, bas);
        QFETCH(QVariant, son);
        QFETCH(double, fiyat);
        stok(1, "S1", "Vida");
        birim(1, 1, 1, 1);
        sql("insert into M_ITEM_PRICE_LIST (CARDREF, UOMREF, PTYPE, ACTIVE, CLIENTCODE, CLSPECODE, BEGDATE, ENDDATE, "
            "PRICE, CURRENCY) values (1,1,2,0,'','',?,?,95.95,160)",
            {bas, son});
        BllViewStokKartiHs hs;
        hs.createStokKartiViewHizliSatis(false);
        const auto l = hs.getAll();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].value("PRICE").toDouble(), fiyat);
        const M_ITEM_PRICE_LIST satir = bekle(BllStokFiyat().stokFiyatGetir(M_CLCARD(), 1, 2, 1, 1.0));
        // A lookup that finds nothing leaves PRICE without a value, which counts as 0 as in the
        // view.
        QCOMPARE(satir.ondalik("PRICE").value_or(0), fiyat);
    }

    // Each unit of a tile shows the one price that adding it charges: the row the line's
    // lookup finds with no plan chosen, whatever the ERP leaves NULL, and a pack without a
    // price of its own priced from the piece's as the lookup converts it.
    void hizliSatisFiyatSecimi_data()
    {
        QTest::addColumn<QVariantList>("fiyatlar"); // price rows of item 1; a missing column is NULL
        QTest::addColumn<QString>("ozelKod"); // the default customer's special code
        QTest::addColumn<double>("adet");
        QTest::addColumn<double>("koli"); // a pack of 12
        // Starts from a price for unit 1 and lays the extra columns over it; insert replaces, so
        // UOMREF 2 can turn it into a price for the pack.
        auto f = [](double fiyat, const QVariantMap &diger = {}) {
            QVariantMap m { { "UOMREF", 1 }, { "PRICE", fiyat } };
            for (auto it = diger.cbegin(); it != diger.cend(); ++it)
                m.insert(it.key(), it.value());
            return QVariant(m);
        };
        QTest::newRow("the ERP's NULL codes") << QVariantList { f(95) } << "" << 95.0 << 0.0;
        // The general price has to win although the plan's row comes first, because no plan is
        // chosen.
        QTest::newRow("a plan's price beside the general one")
            << QVariantList { f(100, { { "PAYPLANREF", 2 } }), f(95) } << "" << 95.0 << 0.0;
        // The lower PRIORITY number wins, again in spite of the order of insertion.
        QTest::newRow("the first priority")
            << QVariantList { f(90, { { "PRIORITY", 2 } }), f(80, { { "PRIORITY", 1 } }) } << "" << 80.0 << 0.0;
        QTest::newRow("the customer's special code before none")
            << QVariantList { f(95), f(85, { { "CLSPECODE", "K" } }) } << "K" << 85.0 << 0.0;
        QTest::newRow("another special code is not the customer's")
            << QVariantList { f(95), f(85, { { "CLSPECODE", "Z" } }) } << "K" << 95.0 << 0.0;
        // "P2>=10" cannot be met when no quantity is given, so the 70 is passed over and 95 holds.
        QTest::newRow("a quantity condition needs a quantity")
            << QVariantList { f(70, { { "CONDITION", "P2>=10" } }), f(95) } << "" << 95.0 << 0.0;
        // With UNITCONVERT 1 the pack of 12 costs 12 * 95 = 1140. In the rows above, without it,
        // the pack stays at 0.
        QTest::newRow("a pack priced from the piece")
            << QVariantList { f(95, { { "UNITCONVERT", 1 } }) } << "" << 95.0 << 1140.0;
        // The pack's own 1100 goes before the 1140 that the conversion would give.
        QTest::newRow("a pack with a price of its own")
            << QVariantList { f(95, { { "UNITCONVERT", 1 } }), f(1100, { { "UOMREF", 2 } }) } << "" << 95.0 << 1100.0;
    }
    // Compares the view with the lookup for both units of one item, for each set of price rows.
    void hizliSatisFiyatSecimi()
    {
        QFETCH(QVariantList, fiyatlar);
        QFETCH(QString, ozelKod);
        QFETCH(double, adet);
        QFETCH(double, koli);
        stok(1, "S1", "Peynir");
        birim(1, 1, 1, 1);
        // Factors 1 and 12 make unit 2 a pack of twelve pieces.
        birim(1, 2, 1, 12);
        // The insert names just the columns present in the map, so the others stay NULL as the
        // data table intends. Item, price type and currency are the same for all rows.
        for (const QVariant &v : fiyatlar) {
            QVariantMap m = v.toMap();
            m.insert("CARDREF", 1);
            m.insert("PTYPE", 2);
            m.insert("ACTIVE", 0);
            m.insert("CURRENCY", 160);
            QStringList adlar;
            QStringList yerler;
            QVariantList degerler;
            // One pass fills names, placeholders and values together, so that the n-th value
            // belongs to the n-th column.
            for (auto it = m.cbegin(); it != m.cend(); ++it) {
                adlar << it.key();
                yerler << "?";
                degerler << it.value();
            }
            sql("insert into M_ITEM_PRICE_LIST (" + adlar.join(',') + ") values (" + yerler.join(',') + ")", degerler);
        }
        BllViewStokKartiHs hs;
        hs.createStokKartiViewHizliSatis(false, ozelKod);
        M_CLCARD cari;
        cari.setDeger("SPECODE", ozelKod);
        for (const auto &[birimRef, beklenen] : { std::pair { 1, adet }, std::pair { 2, koli } }) {
            const auto l = hs.getAll({ { "UNITLINEREF", birimRef } });
            QCOMPARE(l.size(), 1);
            QCOMPARE(l[0].value("PRICE").toDouble(), beklenen);
            // The quantity is left out because a tile does not know one; the view has to agree
            // with the lookup asked in this way.
            const M_ITEM_PRICE_LIST satir = bekle(BllStokFiyat().stokFiyatGetir(cari, 1, 2, birimRef, std::nullopt));
            QCOMPARE(satir.ondalik("PRICE").value_or(0), beklenen);
        }
    }

    void katlama_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("beklenen");
        // Codes follow the order of the names in the test, so A1 to A3 are "ISI", "Isı" and "ısı".
        QTest::newRow("ısı finds every spelling") << "ısı" << QStringList{"A1", "A2", "A3"};
        QTest::newRow("capitals fold too") << "ISI" << QStringList{"A1", "A2", "A3"};
        QTest::newRow("iş finds İŞ") << "iş" << QStringList{"A4"};
        QTest::newRow("is does not find IS") << "is" << QStringList{};
        QTest::newRow("ASCII ignores case") << "abc" << QStringList{"A6"};
        // Quote, percent and underscore are searched as characters. Item Z1 is there to be found
        // wrongly if the last two acted as wildcards.
        QTest::newRow("quote is literal") << "o'k" << QStringList{"A7"};
        QTest::newRow("percent is literal") << "%5" << QStringList{"A8"};
        QTest::newRow("underscore is literal") << "a_b" << QStringList{"A9"};
        const QStringList hepsi{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "Z1"};
        // Empty and null text are both tried, and neither may filter anything out.
        QTest::newRow("empty text finds every item") << QString("") << hepsi;
        QTest::newRow("no text finds every item") << QString() << hepsi;
    }
    void katlama()
    {
        QFETCH(QString, aranan);
        QFETCH(QStringList, beklenen);
        const QStringList adlar{"ISI", "Isı", "ısı", "İŞ", "IS", "ABC", "O'K", "%5 indirim", "a_b"};
        for (int i = 0; i < adlar.size(); ++i) {
            stok(i + 1, QString("A%1").arg(i + 1), adlar[i]);
            birim(i + 1, 1, 1, 1);
        }
        stok(20, "Z1", "5 indirim axb"); // would match "%5" and "a_b" as wildcards
        birim(20, 1, 1, 1);
        // The expected list is in code order, so this compares the sorting along with the hits.
        QCOMPARE(kodlar(BllViewStokKarti().stokAra(aranan, {}, {}, 1)), beklenen);
    }

    // The text index gives the rows, and the order, of the plain scan over every item, after
    // inserts, updates, replacements and deletes of items and units.
    void indeksTaramaIleAyni_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QVariantMap>("secenek");
        QTest::addColumn<int>("sayfa"); // LIST_AMOUNT
        const QVariantMap yok;
        QTest::newRow("turkce kucuk") << "çik" << yok << 7;
        QTest::newRow("turkce buyuk") << "ÇİKOLATA" << yok << 7;
        QTest::newRow("I ve ı") << "KIRMIZI" << yok << 7;
        QTest::newRow("i ve İ") << "içi" << yok << 7;
        QTest::newRow("ayni kod") << "ortak" << yok << 7;
        QTest::newRow("kod") << "stk.00" << yok << 7;
        QTest::newRow("barkod") << "8691" << yok << 7;
        QTest::newRow("barkod buyuk harf") << "ABC-9" << yok << 7;
        QTest::newRow("tirnak") << "o'k" << yok << 7;
        QTest::newRow("cift tirnak") << "\"a\"" << yok << 7;
        QTest::newRow("yuzde") << "%50" << yok << 7;
        QTest::newRow("alt cizgi") << "a_b" << yok << 7;
        QTest::newRow("bosluk") << "1 kg" << yok << 7;
        QTest::newRow("ikinci ad") << "ikinci" << yok << 7;
        QTest::newRow("degisen ad eski") << "eskiad" << yok << 7;
        QTest::newRow("degisen ad yeni") << "yeniad" << yok << 7;
        QTest::newRow("silinen") << "silinecek" << yok << 7;
        QTest::newRow("yok") << "xyzq" << yok << 7;
        QTest::newRow("kisa") << "ç" << yok << 7;
        QTest::newRow("sadece ad") << "stk" << QVariantMap{{"ADI", true}} << 7;
        QTest::newRow("sadece kod") << "stk" << QVariantMap{{"KODU", true}} << 7;
        QTest::newRow("sadece barkod") << "abc" << QVariantMap{{"BARKOD", true}} << 7;
        QTest::newRow("ad ve barkod") << "869" << QVariantMap{{"ADI", true}, {"BARKOD", true}} << 7;
        // Items have two unit rows here, so a page of 3 ends in the middle of the second item and
        // shows whether both roads cut at the same row.
        QTest::newRow("sayfa bir stogun birimleri arasinda biter") << "stk.00" << yok << 3;
        // Items with the same code need a firm order among themselves, or the two roads could fill
        // a short page differently.
        QTest::newRow("sayfa ayni kodlu stoklar arasinda biter") << "ortak" << yok << 3;
    }
    void indeksTaramaIleAyni()
    {
        QFETCH(QString, aranan);
        QFETCH(QVariantMap, secenek);
        QFETCH(int, sayfa);
        // Sets the page size for the search; it is removed again at the end of the test.
        Static::ayarlarJson().insert("LIST_AMOUNT", sayfa);
        const QStringList adlar{"ÜLKER ÇİKOLATA 1 KG", "Çikolatalı Gofret", "KIRMIZI MERCİMEK", "kırmızı biber",
                                "İÇİM SÜT", "içi dolu", "O'K \"a\" %50 a_b", "ortak ad", "ortak ad", "Stk adı"};
        for (int i = 0; i < adlar.size(); ++i) {
            // items 8 and 9 share a code; the others' codes run against their keys
            const QString kod = i == 7 || i == 8 ? QString("ORTAK") : QString("STK.%1").arg(90 - i, 5, 10, QChar('0'));
            stok(i + 1, kod, adlar[i], 10, 4, 1, i == 2 ? QString("İkinci ad") : QString());
            // Unit 2 goes in before unit 1, so an answer in order of insertion would differ from
            // one ordered by unit line.
            birim(i + 1, 2, 1, 2, QString("8691%1").arg(i));
            birim(i + 1, 1, 1, 1, i == 4 ? QString("abc-9%1").arg(i) : QString());
        }
        // Items 30 and 31 exist to be renamed and deleted below, after the index has taken them
        // up; an index that missed either change would still find the old names.
        stok(30, "ORTAK", "EskiAd");
        birim(30, 1, 1, 1);
        stok(31, "ORTAK", "silinecek");
        birim(31, 1, 1, 1);
        BllViewStokKarti v;
        BaseRepository items("M_ITEMS");
        items.bulkUpdate({{{"LOGICALREF", 30}, {"NAME", "YeniAd"}}}, "LOGICALREF");
        sql("delete from M_ITEMS where LOGICALREF = 31");
        const auto ilk = items.getAll({{"LOGICALREF", 1}}).value(0);
        QVariantMap yeni = ilk;
        yeni.insert("NAME2", "Yeniad ikinci");
        items.insertOrUpdate(yeni); // replace into the same key
        // Row 301 is unit 1 of item 3, which had an empty barcode, so this tests a change on the
        // unit table.
        sql("update M_ITEM_UNIT set UNIT_BARCODE = 'ABC-99' where LOGICALREF = 301");

        // Without this check a missing index would go unnoticed, since both searches would then
        // use the scan and agree.
        QVERIFY(v.aramaIndeksiHazir());
        const auto indeksle = v.stokAra(aranan, {}, {}, 1, secenek.isEmpty() ? std::nullopt : std::optional(secenek));
        // The index counts as ready just while its triggers exist. Dropping them makes the same
        // call below answer by the plain scan.
        for (const char *t : {"TR_M_ITEMS_ARAMA_EKLE", "TR_M_ITEMS_ARAMA_GUNCELLE", "TR_M_ITEMS_ARAMA_SIL",
                              "TR_M_ITEM_UNIT_ARAMA_EKLE", "TR_M_ITEM_UNIT_ARAMA_GUNCELLE", "TR_M_ITEM_UNIT_ARAMA_SIL"})
            sql(QString("drop trigger ") + t);
        QVERIFY(!v.aramaIndeksiHazir());
        const auto taramayla = v.stokAra(aranan, {}, {}, 1, secenek.isEmpty() ? std::nullopt : std::optional(secenek));
        // Compares whole rows in order, not just the codes.
        QCOMPARE(indeksle, taramayla);

        // built again from the tables, as after a reset
        v.aramaIndeksiHazirla();
        // The index has to report ready again after the rebuild, so that the search below goes
        // through it; its page is held against the earlier scan.
        QVERIFY(v.aramaIndeksiHazir());
        QCOMPARE(v.stokAra(aranan, {}, {}, 1, secenek.isEmpty() ? std::nullopt : std::optional(secenek)), taramayla);
        Static::ayarlarJson().remove("LIST_AMOUNT");
    }

    // Hundreds of candidates, tried a slice at a time in code order: the page is the plain
    // scan's, also when the caller's condition drops the first slices' items, when codes
    // repeat across a slice's edge, and when fewer rows match than a page holds.
    void cokAdayDilimlerleTaramaIleAyni_data()
    {
        QTest::addColumn<QString>("kosul");
        QTest::addColumn<QVariantList>("degerler");
        QTest::addColumn<int>("sayfa");
        QTest::newRow("first slice fills the page") << QString() << QVariantList{} << 7;
        // Amounts above 5 belong to items 1 to 120, whose codes sort last, so the first slices
        // yield nothing and the search must go on.
        QTest::newRow("caller drops the first slices") << QString(" AND KALAN > ?") << QVariantList{5.0} << 7;
        // 450 rows at two units per item need 225 items.
        QTest::newRow("page wider than a slice") << QString() << QVariantList{} << 450;
        // Just items 1 to 40 hold more than 8. That makes 80 rows, fewer than the page of 100, so
        // the search has to end when the candidates run out.
        QTest::newRow("few rows left") << QString(" AND KALAN > ?") << QVariantList{8.0} << 100;
    }
    void cokAdayDilimlerleTaramaIleAyni()
    {
        QFETCH(QString, kosul);
        QFETCH(QVariantList, degerler);
        QFETCH(int, sayfa);
        Static::ayarlarJson().insert("LIST_AMOUNT", sayfa);
        // codes run against the keys, every tenth code is shared by the next item, and only
        // the last items by code hold much
        for (int i = 1; i <= 450; ++i) {
            // Item 11 gives 451 - 11 - 1 = 439 and item 12 gives 439 too, so the two share a code;
            // item 13 gives 438.
            const int sira = 451 - i - (i % 10 == 1 ? 1 : 0);
            stok(i, QString("K%1").arg(sira, 4, 10, QChar('0')), "Kayısılı Gofret", i <= 40 ? 9 : i <= 120 ? 6 : 1);
            birim(i, 2, 1, 12, QString("869%1").arg(i));
            birim(i, 1, 1, 1);
        }
        BllViewStokKarti v;
        QVERIFY(v.aramaIndeksiHazir());
        // The condition's values are passed beside its text and are used by both searches alike.
        const auto indeksle = v.stokAra("kayısılı", kosul, degerler, 1);
        for (const char *t : {"TR_M_ITEMS_ARAMA_EKLE", "TR_M_ITEMS_ARAMA_GUNCELLE", "TR_M_ITEMS_ARAMA_SIL",
                              "TR_M_ITEM_UNIT_ARAMA_EKLE", "TR_M_ITEM_UNIT_ARAMA_GUNCELLE", "TR_M_ITEM_UNIT_ARAMA_SIL"})
            sql(QString("drop trigger ") + t);
        const auto taramayla = v.stokAra("kayısılı", kosul, degerler, 1);
        // Two empty pages would be equal as well, so the scan has to find something first.
        QVERIFY(!taramayla.isEmpty());
        QCOMPARE(indeksle, taramayla);
        Static::ayarlarJson().remove("LIST_AMOUNT");
    }

    // Too many hits for the index: the ordered scan answers, with the same page.
    void cokSonucluMetinTaramayla()
    {
        // The limit is static, so the old value is kept and put back at the end.
        const int eski = BllViewStokKarti::aramaIndeksiSiniri;
        // Six items match, twice the limit set here.
        BllViewStokKarti::aramaIndeksiSiniri = 3;
        for (int i = 1; i <= 6; ++i) {
            // Codes run from C6 down to C1 while the keys go up, so the expected order can come
            // just from sorting by code.
            stok(i, QString("C%1").arg(7 - i), "Çaykur");
            birim(i, 1, 1, 1);
        }
        QCOMPARE(kodlar(BllViewStokKarti().stokAra("çay", {}, {}, 1)),
                 (QStringList{"C1", "C2", "C3", "C4", "C5", "C6"}));
        BllViewStokKarti::aramaIndeksiSiniri = eski;
    }

    // The index is asked with a few rare pieces of the text, or with its runs between pieces
    // nearly every row holds, and each candidate is then checked against the whole text:
    // the page is the plain scan's. Rows hold the pieces of a text out of order, or spread
    // over name and code, without holding the text; a low limit makes each narrower road fail
    // in turn.
    void parcalarlaTaramaIleAyni_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QVariantMap>("secenek");
        QTest::addColumn<int>("sinir"); // candidates the index may give
        // Says whether the text should be found at all. It keeps a row from passing merely because
        // both roads return nothing.
        QTest::addColumn<bool>("bulunur");
        const QVariantMap yok;
        const QVariantMap barkodla{{"BARKOD", true}};
        const QVariantMap kodla{{"KODU", true}};
        // Each text is tried with room for 2000 candidates and with room for 4, which drives the
        // search through different roads to the same page.
        for (const int s : {2000, 4}) {
            // addRow builds the row name in printf style; the limit in it keeps the names of the
            // two rounds apart.
            const auto satir = [s](const char *ad) -> QTestData & { return QTest::addRow("%s, limit %d", ad, s); };
            satir("barcode piece in every row") << "8690000" << yok << s << true;
            // Barcode 8690000012 belongs to the first unit of each 13th item and to the second
            // unit of item 12.
            satir("whole barcode") << "8690000012" << yok << s << true;
            satir("barcode, barcode only") << "0000012" << barkodla << s << true;
            satir("barcode prefix only") << "869" << barkodla << s << true;
            // its run's first piece is in a quarter of the pallets' barcodes, the rest in few
            satir("long digit prefix shared by many barcodes") << "55120776" << yok << s << true;
            satir("three words, each in many names") << "ıhlamurlu içim süt" << yok << s << true;
            satir("long name") << "fındık ezmesi vişneli" << yok << s << true;
            satir("long name in capitals") << "FINDIK EZMESİ VİŞNELİ" << yok << s << true;
            // All three words occur together in many names, but in another order, so the index has
            // candidates and the check of the whole text must reject them.
            satir("pieces only out of order") << "ezmesi vişneli fındık" << yok << s << false;
            satir("pieces spread over name and name2") << "ezmesi vişneli" << yok << s << true;
            satir("rare and common pieces") << "şeker ezmesi" << yok << s << true;
            // Codes STK.00920 to STK.00929 hold this text, while its beginning is in nearly all
            // codes.
            satir("code with common pieces") << "stk.0092" << yok << s << true;
            satir("code with common pieces, code only") << "stk.0092" << kodla << s << true;
            satir("short text, its pieces in many rows") << "lokum" << yok << s << true;
            satir("dotted i and dotless") << "ıhlamurlu içim" << yok << s << true;
            satir("three letters") << "çik" << yok << s << true;
            satir("quote in a piece") << "a\"b" << yok << s << true;
            satir("piece no row holds") << "ezmesiq" << yok << s << false;
        }
    }
    void parcalarlaTaramaIleAyni()
    {
        QFETCH(QString, aranan);
        QFETCH(QVariantMap, secenek);
        QFETCH(int, sinir);
        QFETCH(bool, bulunur);
        Static::ayarlarJson().insert("LIST_AMOUNT", 7);
        const int eski = BllViewStokKarti::aramaIndeksiSiniri;
        // Changes the shared limit for both searches below; it is restored before any comparison
        // is made.
        BllViewStokKarti::aramaIndeksiSiniri = sinir;
        // enough rows for "869" and "stk" to be in nearly all of them and each name in many;
        // codes run against keys; the pallets' barcodes share "5512"
        const QStringList adlar{"FINDIK EZMESİ VİŞNELİ 500 G", "Vişneli Fındık Ezmesi", "ŞEKER EZMESİ",
            "Ihlamurlu İçim Süt", "IHLAMURLU İÇİM", "ÇİKOLATA", "Lokum", "Şeker Ezmesi Fındıklı", "a\"b kutu",
            "Fındık ezmesi vişneli", "Kayısı"};
        // One transaction holds the 3202 inserts instead of one for each, and it is committed
        // before the first search.
        VeritabaniIslemi islem(veritabani());
        for (int i = 1; i <= 800; ++i) {
            // Item 9 gives 1000 - 9 - 1 = 990, the same as item 10, so codes repeat here too. The
            // names go round a list of eleven, and each seventh item also gets a second name.
            stok(i, QString("STK.%1").arg(1000 - i - (i % 9 == 0 ? 1 : 0), 5, 10, QChar('0')),
                adlar.at(i % adlar.size()), 10, 4, 1, i % 7 == 0 ? QString("vişneli") : QString());
            // Each 13th item takes the number 12, and the others take 37 times their key. The
            // zeros pad it to seven digits, so "8690000" begins many barcodes.
            birim(i, 1, 1, 1, QString("869%1").arg(i % 13 == 0 ? 12 : i * 37, 7, 10, QChar('0')));
            birim(i, 2, 1, 12, QString("869%1").arg(i, 7, 10, QChar('0')));
            birim(i, 3, 1, 120, QString("5512%1%2").arg(i % 4 == 0 ? 0 : 9).arg(i % 1000, 3, 10, QChar('0')));
        }
        // Holds pieces of "ezmesi vişneli" split over name and second name without holding the
        // text. Its code sorts before all others, so it would head the page if it were let
        // through.
        stok(900, "STK.00001", "Ezmesi Viş", 10, 4, 1, "İşneli");
        birim(900, 1, 1, 1);
        islem.commit();
        const auto secilen = secenek.isEmpty() ? std::nullopt : std::optional(secenek);
        BllViewStokKarti v;
        QVERIFY(v.aramaIndeksiHazir());
        const auto indeksle = v.stokAra(aranan, {}, {}, 1, secilen);
        // From here the search has no index to use, and the same call gives the page to compare
        // with.
        for (const char *t : {"TR_M_ITEMS_ARAMA_EKLE", "TR_M_ITEMS_ARAMA_GUNCELLE", "TR_M_ITEMS_ARAMA_SIL",
                              "TR_M_ITEM_UNIT_ARAMA_EKLE", "TR_M_ITEM_UNIT_ARAMA_GUNCELLE", "TR_M_ITEM_UNIT_ARAMA_SIL"})
            sql(QString("drop trigger ") + t);
        const auto taramayla = v.stokAra(aranan, {}, {}, 1, secilen);
        // Limit and page size go back before the checks, because a failing check leaves the
        // function at once.
        BllViewStokKarti::aramaIndeksiSiniri = eski;
        Static::ayarlarJson().remove("LIST_AMOUNT");
        QCOMPARE(!taramayla.isEmpty(), bulunur);
        // The codes are compared first, as a difference there is easier to read than one between
        // whole rows.
        QCOMPARE(kodlar(indeksle), kodlar(taramayla));
        QCOMPARE(indeksle, taramayla);
    }

    void secenekler_data()
    {
        QTest::addColumn<QVariantMap>("secenek");
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("beklenen");
        // With all three options off the search behaves as if none were given, and the second name
        // is searched too.
        QTest::newRow("all off = default, name2 too") << QVariantMap{{"ADI", false}, {"KODU", false}, {"BARKOD", false}}
                                                     << "ikinci" << QStringList{"K2"};
        // Switching all three on is narrower than switching them all off, since the second name
        // has no option of its own.
        QTest::newRow("options never search name2") << QVariantMap{{"ADI", true}, {"KODU", true}, {"BARKOD", true}}
                                                    << "ikinci" << QStringList{};
        QTest::newRow("barcode only skips name") << QVariantMap{{"BARKOD", true}} << "abc" << QStringList{};
        QTest::newRow("name only") << QVariantMap{{"ADI", true}} << "abc" << QStringList{"K1"};
        QTest::newRow("barcode as typed") << QVariantMap{{"BARKOD", true}} << "869" << QStringList{"K1"};
        QTest::newRow("code folded") << QVariantMap{{"KODU", true}} << "k2" << QStringList{"K2"};
    }
    // Item K1 is found by name or barcode and K2 by code or second name, so a hit shows which
    // field was searched.
    void secenekler()
    {
        QFETCH(QVariantMap, secenek);
        QFETCH(QString, aranan);
        QFETCH(QStringList, beklenen);
        stok(1, "K1", "ABC");
        birim(1, 1, 1, 1, "8690001");
        stok(2, "K2", "Diğer", 1, 1, 1, "İkinci ad");
        birim(2, 1, 1, 1, "111");
        QCOMPARE(kodlar(BllViewStokKarti().stokAra(aranan, {}, {}, 1, secenek)), beklenen);
    }

    void sayfaVeKosullar()
    {
        // 150 unit rows: the first 100 by CODE, the last item's units cut off.
        for (int i = 1; i <= 50; ++i) {
            // Odd items have nothing left and nothing out, even ones have 5 of each; the
            // permission check at the end relies on this.
            stok(i, QString("P%1").arg(i, 3, 10, QChar('0')), "Parça", i % 2 ? 0 : 5, i % 2 ? 0 : 5);
            birim(i, 1, 1, 1);
            birim(i, 2, 1, 2);
            birim(i, 3, 1, 4);
        }
        BllViewStokKarti v;
        auto l = v.stokAra("parça", {}, {}, 1);
        // 33 items with 3 units fill 99 rows and the 100th is the first unit of P034, the last
        // code on the page.
        QCOMPARE(l.size(), 100);
        QCOMPARE(l.first().value("CODE").toString(), QString("P001"));
        QCOMPARE(l.last().value("CODE").toString(), QString("P034"));
        // Sorting a copy and comparing it with the original proves that the rows came in code
        // order.
        QStringList sirali = kodlar(l);
        std::sort(sirali.begin(), sirali.end());
        QCOMPARE(kodlar(l), sirali);

        // The caller's values follow those of the match condition.
        l = v.stokAra("parça", " AND CODE = ?", {"P002"}, 1);
        QCOMPARE(l.size(), 3);

        // With this setting the three units of P002 shrink to the main one.
        Static::ayarlarJsonSistem().insert("SADECE_ANA_BIRIM_GELSIN", true);
        l = v.stokAra("parça", " AND CODE = ?", {"P002"}, 1);
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].value("MAINUNIT").toInt(), 1);
        Static::ayarlarJsonSistem().remove("SADECE_ANA_BIRIM_GELSIN");

        // Stores the user's permissions as JSON text, with the restriction to his own stock
        // switched on.
        KavLocalStorage().setLocalStorageString(
            "yetki", R"({"YETKI_ROOT":{"MALZEME_YETKI":{"SADECE_KENDI_STOKLARINI_GOREBILSIN":1}}})");
        const QString kosul = " AND CODE IN (?, ?)";
        const QVariantList d{"P001", "P002"};
        // Under kind 8 the restriction applies, so just the three units of P002 remain.
        QCOMPARE(v.stokAra("parça", kosul, d, 8).size(), 3);          // P001 has nothing out
        // The last argument, true, lifts the restriction, and both items return with three units
        // each.
        QCOMPARE(v.stokAra("parça", kosul, d, 8, std::nullopt, true).size(), 6);
        // Kind 1 is not restricted either, although the permission is still set.
        QCOMPARE(v.stokAra("parça", kosul, d, 1).size(), 6);
    }

    void menu_data()
    {
        QTest::addColumn<int>("trCode");
        QTest::addColumn<QString>("seriBaslik");
        // The kind decides whether the menu gets a fifth entry and under which title; kind 3 and
        // -1 get none.
        QTest::newRow("dispatch 7") << 7 << "seri_lot_varyant_arama";
        QTest::newRow("order 2") << 2 << "varyant_arama";
        QTest::newRow("kind 3") << 3 << QString();
        QTest::newRow("outside documents") << -1 << QString();
    }
    void menu()
    {
        QFETCH(int, trCode);
        QFETCH(QString, seriBaslik);
        QVariantMap p{{"ADI", true}, {"KODU", true}, {"BARKOD", true}};
        int cagri = 0;
        // The menu receives a pointer to p and writes changes into it, so the map has to outlive
        // the menu.
        auto m = BllViewStokKarti().aramaParametre(&p, [&] { ++cagri; }, trCode);
        QVERIFY(m);
        QStringList anahtarlar, basliklar;
        for (const auto &g : m->girdiler())
            anahtarlar << g.anahtar, basliklar << g.baslik;
        // The order matters: the optional entry stands between the quantity factor and the last
        // one.
        QStringList beklenen{"ADI", "KODU", "BARKOD", "MIKTAR_KATSAYI"};
        if (!seriBaslik.isEmpty())
            beklenen << "SERI_VARYANT_ARAMA";
        beklenen << "URUN_SECILINCE_ARAMA_TEMIZLENSIN";
        QCOMPARE(anahtarlar, beklenen);
        if (!seriBaslik.isEmpty())
            QCOMPARE(basliklar[4], seriBaslik);
        // Neither of these two keys is in p, so the values seen are the menu's defaults: one on,
        // the other off.
        QVERIFY(m->deger("URUN_SECILINCE_ARAMA_TEMIZLENSIN"));
        QVERIFY(!m->deger("MIKTAR_KATSAYI"));
        // A change has to reach the caller's map and call the callback once.
        m->degistir("ADI", false);
        QCOMPARE(p.value("ADI"), QVariant(false));
        QCOMPARE(cagri, 1);

        // With the search parameters restricted there is no menu at all, so callers have to allow
        // for an empty result.
        Static::ayarlarJsonSistem().insert("ARAMA_PARAMETRELERINI_KISITLA", true);
        QVERIFY(!BllViewStokKarti().aramaParametre(&p, {}, trCode));
    }

    // Item 2 appears in the first and third rows, with item 1 between. Its units still meet under
    // one entry, and the entries keep the order in which the items first appear.
    void gruplama()
    {
        const QList<QVariantMap> satirlar{{{"LOGICALREF", 2}, {"NAME", "B"}, {"CODE", "K2"}, {"UNITLINEREF", 1}},
                                          {{"LOGICALREF", 1}, {"NAME", "A"}, {"CODE", "K1"}, {"UNITLINEREF", 1}},
                                          {{"LOGICALREF", 2}, {"NAME", "B"}, {"CODE", "K2"}, {"UNITLINEREF", 2}}};
        const auto g = BllViewStokKarti::groupItems(satirlar);
        QCOMPARE(g.size(), 2);
        // The key comes back as text, although the rows hold a number.
        QCOMPARE(g[0].value("LOGICALREF"), QVariant(QString("2")));
        QCOMPARE(g[0].value("SECILI"), QVariant(false));
        QCOMPARE(g[0].value("DETAYLAR").toList().size(), 2);
        QCOMPARE(g[0].value("DETAYLAR").toList()[1].toMap().value("UNITLINEREF").toInt(), 2);
        QCOMPARE(g[1].value("CODE").toString(), QString("K1"));
    }

    // Units go under one item when their keys read as the same text, whatever their types and
    // whether they come one after another; keys that read apart stay apart.
    void gruplamaAnahtari_data()
    {
        QTest::addColumn<QVariantList>("refler");
        QTest::addColumn<QList<int>>("birimSayilari");
        QTest::addColumn<QStringList>("anahtarlar");
        QTest::newRow("ardisik") << QVariantList { 7, 7, 8 } << QList<int> { 2, 1 } << QStringList { "7", "8" };
        // An int, a string and a 64-bit integer all read as "7" and make one entry with three
        // units.
        QTest::newRow("sayi ve metin") << QVariantList { 7, QString("7"), qint64(7) } << QList<int> { 3 }
                                       << QStringList { "7" };
        QTest::newRow("araya giren") << QVariantList { 7, 8, QString("7"), 8 } << QList<int> { 2, 2 }
                                     << QStringList { "7", "8" };
        // A missing key and an empty string both read as empty text, so they share an entry.
        QTest::newRow("yok ve bos") << QVariantList { QVariant(), QString(""), 7 } << QList<int> { 2, 1 }
                                    << QStringList { "", "7" };
        // 70 begins with 7 but is a key of its own; the two sevens around it still meet.
        QTest::newRow("ayni tip farkli") << QVariantList { 7, 70, 7 } << QList<int> { 2, 1 }
                                         << QStringList { "7", "70" };
    }
    void gruplamaAnahtari()
    {
        QFETCH(QVariantList, refler);
        QFETCH(QList<int>, birimSayilari);
        QFETCH(QStringList, anahtarlar);
        QList<QVariantMap> satirlar;
        for (qsizetype i = 0; i < refler.size(); ++i) {
            // Names are numbered by row, so the name of an entry tells which unit it was taken
            // from.
            QVariantMap s { { "NAME", QString("N%1").arg(i) }, { "UNITLINEREF", int(i) } };
            // An invalid value leaves the key out of the row, which makes the case of a missing
            // key.
            if (refler.at(i).isValid())
                s.insert("LOGICALREF", refler.at(i));
            satirlar << s;
        }
        const auto g = BllViewStokKarti::groupItems(satirlar);
        QStringList gelen;
        QList<int> sayilar;
        for (const QVariantMap &u : g) {
            gelen << u.value("LOGICALREF").toString();
            sayilar << int(u.value("DETAYLAR").toList().size());
            // the entry takes the name of its first unit
            QCOMPARE(u.value("NAME"), u.value("DETAYLAR").toList().first().toMap().value("NAME"));
            // The type is checked too, since QVariant comparison could let a number pass for its
            // text.
            QCOMPARE(u.value("LOGICALREF").typeId(), int(QMetaType::QString));
        }
        QCOMPARE(gelen, anahtarlar);
        QCOMPARE(sayilar, birimSayilari);
    }
};

KAV_TEST(BllViewStokKartiTest)
#include "tst_BllViewStokKartiTest.moc"
