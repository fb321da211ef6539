/*
 * Prints documents through BtYazici with small designs and compares the resulting text. The
 * helpers build document lines, design texts and item rows; bas stores a design under number 7 and
 * prints a header and lines given by the caller, while kayitliBelge prints a document read from
 * the tables. QtTest runs init before and cleanup after each test function and data row, so a case
 * starts with a new TestOrtami, printer type 0 and TL at rate 1 as local currency. The currency
 * list and the company details live in Static as well, and the cases that change them put them
 * back.
 */
#include "BaskiTestYardimcisi.h"
#include "BllCariKart.h"
#include "BllViewSiparisBaslik.h"
#include "BllViewStokKarti.h"
#include "BllViewTahsilat.h"
#include "BtYazici.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {
// The line template brings its own line end, so the page continues right after #kalemler# and the
// dashes still start on a new row.
const QString faturaSayfa = QStringLiteral("#BelgeTurAdi# #FisNo#\r\n#kalemler#--\r\n#GenelToplam# #Doviz#");
const QString faturaSatir = QStringLiteral("#StokKodu# #Miktar# x #BirimFiyat# = #SatirGenelToplam#\r\n");

// VAT is a percentage and TRCODE is fixed at 8. Without a positive stok the line carries no
// STOCKREF at all, so it points to no item row.
QVariantMap satir(const QString &kod, double miktar, double fiyat, double kdv, qint64 stok = -1)
{
    QVariantMap m { { "STOCK_CODE", kod }, { "AMOUNT", miktar }, { "PRICE", fiyat }, { "VAT", kdv }, { "TRCODE", 8 } };
    if (stok > 0)
        m.insert("STOCKREF", stok);
    return m;
}

// Joins the three parts of a design in the order page, line, field map. The map is JSON keyed by
// placeholder name; the default {} gives no field a label, width or alignment.
QString tasarimMetni(const QString &sayfa, const QString &satir, const QString &harita = QStringLiteral("{}"))
{
    return sayfa + BaskiTasarimi::ayrac + satir + BaskiTasarimi::ayrac + harita;
}

// Writes an item, one unit of it and the unit's name, which are linked through ITEMREF and
// UNITLINEREF. The key of the unit row is ref * 10 + birimRef, so item 5 with unit 1 gets 51. Keep
// birimRef below 10: item 5 with unit 11 would give 61, the key of item 6 with unit 1.
void urunEkle(qint64 ref, const QString &barkod, qint64 birimRef, const QString &birimAdi, double f1, double f2)
{
    BaseRepository(QStringLiteral("M_ITEMS"))
        .insertOrUpdate({ { "LOGICALREF", ref }, { "CODE", QStringLiteral("K%1").arg(ref) }, { "NAME", "Urun" },
            { "NAME2", "Ad2" } });
    BaseRepository(QStringLiteral("M_ITEM_UNIT"))
        .insertOrUpdate({ { "LOGICALREF", ref * 10 + birimRef }, { "ITEMREF", ref }, { "UNITLINEREF", birimRef },
            { "UNIT_BARCODE", barkod }, { "CONVFACT1", f1 }, { "CONVFACT2", f2 } });
    BaseRepository(QStringLiteral("M_UNITSETL"))
        .insertOrUpdate({ { "LOGICALREF", birimRef }, { "NAME", birimAdi }, { "CODE", birimAdi } });
}
} // namespace

class BelgeYazdirmaTest : public QObject
{
    Q_OBJECT
private:
    // Held by pointer so that init can build a new environment for each run and cleanup can end it
    // at a known moment.
    std::unique_ptr<TestOrtami> m_ortam;
    // Local currency object as it was before init replaced it; cleanup writes it back.
    QVariantMap m_yerel;

    // Saves the design anew on each call, so a test may call it several times with different
    // templates. The id -1 means that no stored document is named, and the header and lines come
    // from the arguments. statik and yukseklik belong to the design, not to the call of belge.
    QString bas(const QString &sayfa, const QString &satirSablon, const QList<QVariantMap> &satirlar,
        QVariantMap fis = {}, bool statik = false, int yukseklik = 0, const QString &harita = "{}")
    {
        tasarimlariKaydet({ tasarim(7, tasarimMetni(sayfa, satirSablon, harita), QString(), statik, yukseklik) });
        return bekle(BtYazici().belge(-1, 2, std::nullopt, fis, satirlar, {}, 7));
    }

private Q_SLOTS:
    void init()
    {
        // The environment has to stand before the views are created and before a test writes its
        // rows.
        m_ortam = std::make_unique<TestOrtami>();
        BllViewSiparisBaslik().createOrderFicheView(false);
        BllViewStokKarti().createStokKartiView(false);
        m_yerel = Static::yerelParaBirimiDovizObje();
        // The accessor returns a reference, so this changes the object that the rest of the
        // program sees. A fixed TL at rate 1 makes expected texts such as "30,60 TL" independent
        // of the former value.
        Static::yerelParaBirimiDovizObje() = { { "DovizTipi", 0 }, { "DovizKodu", "TL" }, { "EfektifSatis", 1 } };
        // Type 0 is the thermal case, type 1 the PDF case. Tests that need PDF output overwrite
        // this after init.
        Static::ayarlarJson().insert("PRINTER_TYPE", 0);
        Static::ayarlarJson().insert("PRINT_DESIGN_FT", 7);
    }
    void cleanup()
    {
        Static::yerelParaBirimiDovizObje() = m_yerel;
        m_ortam.reset();
    }

    // Covers the amounts, the padding and the plain letters of a thermal invoice in one text.
    void faturaThermal()
    {
        // Two lines are printed with a fixed height of 3, so one empty row must follow them. The
        // map gives Miktar a width of 5 with Konum 1, which pads on the left: "2.0" becomes two
        // spaces and "2.0".
        const QString metin = bas(faturaSayfa, faturaSatir, { satir("A1", 2.0, 10, 20), satir("B2", 1.5, 4, 10) },
            { { "TRCODE", 8 }, { "FICHENO", "F-001" } }, true, 3,
            R"({"Miktar":{"Etiket":"","EtiketKonum":0,"MaxUzunluk":5,"Konum":1}})");
        // The line totals include VAT: 2 x 10 plus 20% is 24,00 and 1.5 x 4 plus 10% is 6,60,
        // together 30,60. The title is expected without Turkish letters.
        QCOMPARE(metin,
            QStringLiteral("Satis Faturasi F-001\r\nA1   2.0 x 10,00 = 24,00\r\nB2   1.5 x 4,00 = 6,60\r\n"
                           "\r\n--\r\n30,60 TL"));
    }

    // Uses the same map as the thermal case, but for a PDF the width of 5 adds no spaces and the
    // title keeps its Turkish letters.
    void faturaPdfDuzMetin()
    {
        Static::ayarlarJson().insert("PRINTER_TYPE", 1);
        const QString metin
            = bas(faturaSayfa, faturaSatir, { satir("A1", 2.0, 10, 20) }, { { "TRCODE", 8 }, { "FICHENO", "F-001" } },
                false, 0, R"({"Miktar":{"Etiket":"","EtiketKonum":0,"MaxUzunluk":5,"Konum":1}})");
        QCOMPARE(metin, QStringLiteral("Satış Faturası F-001\r\nA1 2.0 x 10,00 = 24,00\r\n--\r\n24,00 TL"));
    }

    // satirSonu is the number of line ends expected in the whole text. The height of 10 is a
    // minimum: 3 lines are filled up with 7 empty rows, while 12 lines stay 12.
    void statikYukseklik_data()
    {
        QTest::addColumn<int>("adet");
        QTest::addColumn<int>("satirSonu");
        QTest::newRow("3 of 10") << 3 << 10;
        QTest::newRow("12 of 10: nothing cut") << 12 << 12;
        QTest::newRow("no lines") << 0 << 10;
    }
    // The page has no line end of its own, so all those counted come from the lines and the
    // filling.
    void statikYukseklik()
    {
        QFETCH(int, adet);
        QFETCH(int, satirSonu);
        QList<QVariantMap> s;
        for (int i = 0; i < adet; ++i)
            s << satir(QStringLiteral("S%1").arg(i), 1, 1, 0);
        const QString metin = bas(QStringLiteral("[#kalemler#]#KalemSayisi#"), QStringLiteral("#StokKodu#\r\n"), s,
            { { "TRCODE", 8 } }, true, 10);
        // The text after the bracket shows that #KalemSayisi# counts the real lines: with 3 lines
        // and 7 filler rows it still prints 3.
        QCOMPARE(metin.count(QStringLiteral("\r\n")), satirSonu);
        QVERIFY(metin.endsWith(QStringLiteral("]") + QString::number(adet)));
    }

    // Checks the VAT totals and bases per rate, including rates that no line uses.
    void kdvGruplari()
    {
        const QString metin = bas(QStringLiteral("#kalemler#8:#KdvToplam8# 18:#KdvToplam18# M8:#KdvMatrah8# "
                                                 "M18:#KdvMatrah18# 0:#KdvToplam0# 1:#KdvToplam1# 20:#KdvToplam20#"),
            QString(), { satir("A", 1, 100, 8), satir("B", 1, 50, 18) }, { { "TRCODE", 8 } });
        // 8% of 100 is 8,00 and 18% of 50 is 9,00. Rates 0 and 1 have no line here and give a bare
        // 0, while the placeholder for the unused rate 20 stays in the text.
        QCOMPARE(metin, QStringLiteral("8:8,00 18:9,00 M8:100,00 M18:50,00 0:0 1:0 20:#KdvToplam20#"));
        const QString sifir = bas(QStringLiteral("#kalemler#0:#KdvToplam0# M0:#KdvMatrah0#"), QString(),
            { satir("A", 1, 100, 0) }, { { "TRCODE", 8 } });
        // With a line at rate 0 the total becomes a formatted 0,00 instead of the bare 0. The base
        // for rate 0 is not filled, even though that line is worth 100.
        QCOMPARE(sifir, QStringLiteral("0:0,00 M0:#KdvMatrah0#"));
    }

    // ACCEPTEINV chooses the kind of document: 0 e-archive, 1 e-invoice, 2 paper, and paper again
    // when the field is missing. The part after the bar is the return mark, expected for TRCODE 3
    // but not for 6.
    void belgeTurleri_data()
    {
        QTest::addColumn<QVariant>("accept");
        QTest::addColumn<int>("trCode");
        QTest::addColumn<int>("yazici");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("e-archive thermal") << QVariant(0) << 8 << 0 << "E-Arsiv|";
        QTest::newRow("e-archive pdf") << QVariant(0) << 8 << 1 << "E-Arşiv|";
        QTest::newRow("e-invoice") << QVariant(1) << 8 << 1 << "E-Fatura|";
        QTest::newRow("paper") << QVariant(2) << 8 << 1 << "Kağıt|";
        QTest::newRow("missing: paper, thermal") << QVariant() << 8 << 0 << "Kagit|";
        QTest::newRow("sales return") << QVariant(1) << 3 << 1 << "E-Fatura|İade";
        QTest::newRow("purchase return") << QVariant(1) << 6 << 1 << "E-Fatura|";
    }
    void belgeTurleri()
    {
        QFETCH(QVariant, accept);
        QFETCH(int, trCode);
        QFETCH(int, yazici);
        QFETCH(QString, beklenen);
        Static::ayarlarJson().insert("PRINTER_TYPE", yazici);
        QVariantMap fis { { "TRCODE", trCode } };
        // An invalid QVariant stands for a header without the field, so the key is left out rather
        // than inserted with an empty value.
        if (accept.isValid())
            fis.insert("ACCEPTEINV", accept);
        QCOMPARE(bas(QStringLiteral("#BelgeTur#|#IadeBilgi##kalemler#"), QString(), {}, fis), beklenen);
    }

    // Header fields are filled only in the page; closing fields also inside the lines.
    void alanlarinYeri()
    {
        const QString metin
            = bas(QStringLiteral("#FisNo##kalemler#"), QStringLiteral("[#FisNo#|#Doviz#|#KalemSayisi#]"),
                { satir("A", 1, 1, 0), satir("B", 1, 1, 0) }, { { "TRCODE", 8 }, { "FICHENO", "N1" } });
        // #FisNo# stays as it is inside the lines. The count is 2 on the first line already, so it
        // is the total of the document and not a running number.
        QCOMPARE(metin, QStringLiteral("N1[#FisNo#|TL|2][#FisNo#|TL|2]"));
    }

    // Checks which source wins when both the line and the item row have a barcode, and how a
    // quantity is converted to the item's unit.
    void birimVeBarkod()
    {
        urunEkle(5, QStringLiteral("BRK5"), 1, QStringLiteral("ADET"), 1, 1);
        QVariantMap s = satir("A", 2, 12, 0, 5);
        // Differs from the item's barcode on purpose: the expected text holds BRK5, so the item
        // row goes before the line.
        s.insert("UNIT_BARCODE", "SATIR");
        // Unit 9 is not the item's stored unit 1. With the factors 1 and 12, the quantity 2
        // becomes 24 ADET and the price 12 becomes 1,00 per ADET.
        s.insert("UOMREF", 9);
        s.insert("UINFO1", 1);
        s.insert("UINFO2", 12);
        const QString metin = bas(QStringLiteral("#kalemler#"),
            QStringLiteral("#StokBarkod#|#StokBaslik2#|#BirimCarpanBilgi#"), { s }, { { "TRCODE", 8 } });
        QCOMPARE(metin, QStringLiteral("BRK5|Ad2|24,00 ADET Fiyat: 1,00"));
    }

    // Missing factors and quantities give 0, never a division by zero.
    void sifirBolme()
    {
        urunEkle(6, QStringLiteral("B6"), 1, QStringLiteral("KOLI"), 1, 1);
        // Quantity 0 would be the divisor of the net unit prices, and UINFO1 and UINFO2 are left
        // out although the unit differs from the item's.
        QVariantMap s = satir("A", 0, 12, 0, 6);
        s.insert("UOMREF", 9);
        s.insert("DISCOUNT1", 10);
        const QString metin = bas(QStringLiteral("#kalemler#"),
            QStringLiteral("[#BirimCarpanBilgi#]#NetBirimFiyat#|#SatirAraToplamKdvliBirimFiyat#|"
                           "#BirimFiyatDovizli#|#SatirTeslimTarihi#"),
            { s }, { { "TRCODE", 8 } });
        // Without factors the conversion text is empty, not a row of zeros. The plain unit price
        // needs no quantity and stays 12,00 at local rate 1, and a line without a delivery date
        // prints today's date.
        QCOMPARE(metin, QStringLiteral("[]0,00|0,00|12,00|") + QDate::currentDate().toString("dd.MM.yyyy"));
    }

    // A line without its own rate is converted at its currency's rate; the document's
    // closing amounts at the last line's.
    void dovizliTutarlar()
    {
        // Copied before the list is replaced, because dovizListesi also returns a reference to
        // shared data.
        const QVariantList eski = Static::dovizListesi();
        Static::dovizListesi() = { Static::yerelParaBirimiDovizObje(),
            QVariantMap { { "DovizTipi", 1 }, { "DovizKodu", "USD" }, { "EfektifSatis", 40.0 } } };
        QVariantMap s = satir("A", 2, 100, 0);
        s.insert("TRCURR", 1);
        // A rate of 0 counts as no rate, so the USD selling rate of 40 applies: 2 x 100 / 40 =
        // 5,00.
        s.insert("TRRATE", 0.0);
        QCOMPARE(bas(QStringLiteral("#kalemler#|#Doviz# #Kur# #GenelToplamDovizli#"),
                     QStringLiteral("#SatirToplamDovizli#"), { s }, { { "TRCODE", 8 } }),
            QStringLiteral("5,00|USD 40,00 5,00"));
        // The line's own rate now goes before the list: 200 / 20 = 10,00, and #Kur# follows it.
        s.insert("TRRATE", 20.0);
        QCOMPARE(bas(QStringLiteral("#kalemler#|#Kur# #GenelToplamDovizli#"), QStringLiteral("#SatirToplamDovizli#"),
                     { s }, { { "TRCODE", 8 } }),
            QStringLiteral("10,00|20,00 10,00"));
        // With no line to take a currency from, the closing fields fall back to the local TL at
        // rate 1.
        QCOMPARE(bas(QStringLiteral("#kalemler#|#Doviz# #Kur# #KalemSayisi#"), QString(), {}, { { "TRCODE", 8 } }),
            QStringLiteral("|TL 1,00 0"));
        Static::dovizListesi() = eski;
    }

    // A header given by the caller names its warehouses and shipping address; a saved
    // transfer has no warehouse columns and prints none.
    void depoVeSevkAdresi()
    {
        BaseRepository(QStringLiteral("M_WAREHOUSE")).insertOrUpdate({ { "NR", 1 }, { "NAME", "Merkez" } });
        BaseRepository(QStringLiteral("M_WAREHOUSE")).insertOrUpdate({ { "NR", 2 }, { "NAME", "Şube" } });
        BaseRepository(QStringLiteral("M_SHIPINFO"))
            .insertOrUpdate({ { "LOGICALREF", 9 }, { "CITY", "İzmir" }, { "CODE", "S9" } });
        const QString sayfa = QStringLiteral("#KaynakDepo#>#HedefDepo#|#SevkSehir#|#SevAdresKodu##kalemler#");
        // The city loses its Turkish letter in thermal output, while the warehouse name keeps it.
        QCOMPARE(bas(sayfa, QString(), {},
                     { { "TRCODE", 25 }, { "SOURCEINDEX", 1 }, { "DESTINDEX", 2 }, { "SHIPINFOREF", 9 } }),
            QStringLiteral("Merkez>Şube|Izmir|S9"));
        // Warehouse 7 does not exist, so its name is empty while the source is still printed.
        QCOMPARE(bas(sayfa, QString(), {}, { { "TRCODE", 25 }, { "SOURCEINDEX", 1 }, { "DESTINDEX", 7 } }),
            QStringLiteral("Merkez>||"));
        // Warehouse 1 exists, yet its name is missing too: without DESTINDEX neither of the two
        // names is filled.
        QCOMPARE(bas(sayfa, QString(), {}, { { "TRCODE", 25 }, { "SOURCEINDEX", 1 } }), QStringLiteral(">||"));
    }

    // The previous foreign balance undoes what the save moved: invoices only, by the total
    // over the header's rate, down for TRCODE 1 and 3, up for 7 and 8.
    void bakiyeler_data()
    {
        QTest::addColumn<int>("islemTuru");
        QTest::addColumn<QVariantMap>("fis");
        QTest::addColumn<QString>("beklenen");
        const QVariantMap temel { { "TRCODE", 8 }, { "CARI_DEBIT", 300.0 }, { "CARI_CREDIT", 100.0 },
            { "CLIENTREF", 3 } };
        // Leaves TRRATE out for an invalid QVariant, so "no rate" and "rate 0" are different
        // headers with the same expected result.
        auto ile = [&temel](int trCode, const QVariant &kur) {
            QVariantMap m = temel;
            m.insert("TRCODE", trCode);
            if (kur.isValid())
                m.insert("TRRATE", kur);
            return m;
        };
        QTest::newRow("no rate") << 2 << ile(8, QVariant()) << "200,00|200,00|500,00|500,00|1,00";
        QTest::newRow("sales at 4") << 2 << ile(8, 4.0) << "200,00|200,00|500,00|475,00|1,00";
        QTest::newRow("retail at 4") << 2 << ile(7, 4.0) << "200,00|200,00|500,00|475,00|1,00";
        QTest::newRow("purchase at 4") << 2 << ile(1, 4.0) << "200,00|200,00|500,00|525,00|1,00";
        QTest::newRow("sales return at 4") << 2 << ile(3, 4.0) << "200,00|200,00|500,00|525,00|1,00";
        QTest::newRow("order at 4") << 1 << ile(1, 4.0) << "200,00|200,00|500,00|500,00|1,00";
        QTest::newRow("rate 0") << 2 << ile(8, 0.0) << "200,00|200,00|500,00|500,00|1,00";
    }
    void bakiyeler()
    {
        QFETCH(int, islemTuru);
        QFETCH(QVariantMap, fis);
        // The key 3 must match CLIENTREF in the headers, as this card supplies the foreign
        // balance.
        BllCariKart().insertOrUpdate({ { "LOGICALREF", 3 }, { "DOVIZLI_BAKIYE", 500.0 } });
        const QString sayfa
            = QStringLiteral("#kalemler##OncekiBakiye#|#SonBakiye#|#SonBakiyeDovizli#|#OncekiBakiyeDovizli#|#Kur#");
        tasarimlariKaydet({ tasarim(7, tasarimMetni(sayfa, QString())) });
        // QTEST compares with the column "beklenen" of the current data row.
        QTEST(bekle(BtYazici().belge(-1, islemTuru, std::nullopt, fis, QList<QVariantMap> { satir("A", 1, 100, 0) }, {}, 7)),
            "beklenen");
        // Balances passed by the caller replace the 200 from the header: 50.0 becomes the previous
        // and 75.0 the last one. The first two fields are enough to show it.
        QCOMPARE(bekle(BtYazici().belge(-1, islemTuru, 50.0, fis, QList<QVariantMap> {}, {}, 7, std::nullopt, 75.0))
                     .section('|', 0, 1),
            QStringLiteral("50,00|75,00"));
    }

    // Record values are escaped in a PDF, never scanned for placeholders; the design and
    // the company's logo text go as they are.
    void pdfKacisVeYerTutucu()
    {
        Static::ayarlarJson().insert("PRINTER_TYPE", 1);
        Static::ayarlarJsonSistem().insert("FIRMA_BILGILERI", QVariantMap { { "FIRMA_LOGO", "<img src='l.png'>" } });
        // The customer name contains a placeholder and an ampersand. The ampersand must come out
        // escaped and #GenelToplam# as plain text, whereas the same placeholder in the page
        // becomes 2,00. The label <u>M:</u> belongs to the design and keeps its tags.
        const QString metin = bas(QStringLiteral("<b>#CariBaslik#</b>#FirmaLogo##kalemler#<i>#GenelToplam#</i>"),
            QStringLiteral("<td>#StokBaslik#</td>"),
            { QVariantMap { { "STOCK_NAME", "A<script>" }, { "AMOUNT", 1.0 }, { "PRICE", 2.0 } } },
            { { "TRCODE", 8 }, { "CLCARD_DEFINITION", "#GenelToplam# & Co" } }, false, 0,
            R"({"CariBaslik":{"Etiket":"<u>M:</u>","EtiketKonum":0,"MaxUzunluk":-1,"Konum":0}})");
        QCOMPARE(metin,
            QStringLiteral("<b><u>M:</u>#GenelToplam# &amp; Co</b><img src='l.png'><td>A&lt;script&gt;</td>"
                           "<i>2,00</i>"));
        Static::ayarlarJsonSistem().remove("FIRMA_BILGILERI");
    }

    // Reads header and lines from the tables by the id alone.
    void kayitliBelge()
    {
        BaseRepository(QStringLiteral("M_ORDER_FICHE"))
            .insertOrUpdate({ { "PK_ID", 11 }, { "FICHENO", "K-11" }, { "TRCODE", 8 }, { "GENEXP1", "not" } });
        for (const QVariantMap &m : { satir("A", 1, 10, 0), satir("B", 2, 10, 0) }) {
            QVariantMap r = m;
            // Ties the line to its header: the value must equal the header's PK_ID.
            r.insert("ORDFICHEREF", 11);
            BaseRepository(QStringLiteral("M_ORDER_LINE")).insertOrUpdate(r);
        }
        tasarimlariKaydet({ tasarim(7,
            tasarimMetni(
                QStringLiteral("#FisNo# #GenelAciklama1# #kalemler##GenelToplam#"), QStringLiteral("#StokKodu#,"))) });
        // No design number is passed here, unlike in bas; init has set PRINT_DESIGN_FT to 7, the
        // number saved above. The total is 10 + 20 = 30,00.
        QCOMPARE(bekle(BtYazici().belge(11, 2)), QStringLiteral("K-11 not A,B,30,00"));
        // An unknown id gives an empty text, and so does -1 without a header or lines.
        QCOMPARE(bekle(BtYazici().belge(12, 2)), QString());
        QCOMPARE(bekle(BtYazici().belge(-1, 2)), QString());
    }

    // Pictures are asked only when the design shows them, once per item.
    void resimler()
    {
        FakeService servis;
        KavLocalStorage().storageServisBilgisiEkle({ { "Adres", servis.adres() } });
        // The path contains item number 4, which both lines below refer to.
        servis.isleyici(QStringLiteral("/assets/images/stok/4/v.jpg"), [](const FakeService::Istek &) {
            FakeService::Cevap c;
            c.body = "JPG";
            return c;
        });
        const QList<QVariantMap> s { satir("A", 1, 1, 0, 4), satir("B", 1, 1, 0, 4) };
        QCOMPARE(bas(QStringLiteral("#kalemler#"), QStringLiteral("#StokKodu#"), s, { { "TRCODE", 8 } }),
            QStringLiteral("AB"));
        // Must be checked before the second print, which does ask for the picture.
        QCOMPARE(servis.istekler.size(), 0);
        // SlBH is the Base64 form of the three bytes "JPG". Both lines show it, although the
        // server has seen a single request.
        QCOMPARE(bas(QStringLiteral("#kalemler#"), QStringLiteral("#UrunResimBase64#;"), s, { { "TRCODE", 8 } }),
            QStringLiteral("SlBH;SlBH;"));
        QCOMPARE(servis.istekler.size(), 1);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the .moc file has to be included after it for
// its meta-object code to be built.
KAV_TEST(BelgeYazdirmaTest)
#include "tst_BelgeYazdirmaTest.moc"
