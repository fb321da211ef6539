/*
 * Checks the exact text of a collection receipt. A test stores a design and has BtYazici::tahsilat
 * render it, either for a row handed in directly through bas or for a row read back from the
 * database. Names between # signs in the design are replaced with values from the row, from the
 * customer, bank and currency records it refers to, or from the settings. Expected texts are
 * compared whole, so padding, cutting, number format and escaping all count.
 */
#include "BaskiTestYardimcisi.h"
#include "BllCariKart.h"
#include "BllViewTahsilat.h"
#include "BtYazici.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

class TahsilatFisiTest : public QObject
{
    Q_OBJECT
private:
    // Recreated around each test function and each data row, because Qt Test calls init and
    // cleanup for every row.
    std::unique_ptr<TestOrtami> m_ortam;

    // Stores the page and its field map as design 4, then asks tahsilat for the same 4. The row
    // goes in as a list with record id -1, so no collection has to be stored first. An empty kur
    // means the caller gives no exchange rate.
    QString bas(const QString &sayfa, const QVariantMap &satir, std::optional<double> kur = std::nullopt,
                const QString &harita = QStringLiteral("{}"), const QVariant &genislik = QString())
    {
        tasarimlariKaydet({ tasarim(4, sayfa + BaskiTasarimi::ayrac + harita, genislik) });
        return bekle(BtYazici().tahsilat(-1, kur, std::nullopt, QList<QVariantMap> { satir }, {}, 4));
    }

private Q_SLOTS:
    // The environment has to exist before the view is created in it.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        BllViewTahsilat().createTahsilatView(false);
    }
    void cleanup() { m_ortam.reset(); }

    void fis_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("beklenen");
        // With width 20, "Tutar:1.234,25" has 14 characters and gets 6 spaces in front. FisNo has
        // length 8, so the 7 characters of "No:AB12" gain one space behind. CariBaslik is cut at
        // 10 characters, which leaves "Cicek Ltd " with its last space. The customer's Turkish
        // letters become plain ones, yet the amount in words keeps its own.
        QTest::newRow("thermal") << 0
                                 << "01.03.2024 No:AB12 \r\nCicek Ltd \r\n      Tutar:1.234,25\r\n"
                                    "#BinIkiyüzOtuzDört TL YirmiBeş KR#\r\n";
        // Nothing is padded here, but the cut at 10 characters still applies and the Turkish
        // letters stay.
        QTest::newRow("pdf") << 1
                             << "01.03.2024 No:AB12\r\nÇiçek Ltd \r\nTutar:1.234,25\r\n"
                                "#BinIkiyüzOtuzDört TL YirmiBeş KR#\r\n";
        QTest::newRow("pdf print") << 3
                                   << "01.03.2024 No:AB12\r\nÇiçek Ltd \r\nTutar:1.234,25\r\n"
                                      "#BinIkiyüzOtuzDört TL YirmiBeş KR#\r\n";
    }
    void fis()
    {
        QFETCH(int, tur);
        QFETCH(QString, beklenen);
        Static::ayarlarJson().insert("PRINTER_TYPE", tur);
        // Etiket is the label put before the value. The total has no length limit (-1), so only
        // the page width of 20 decides its padding.
        const QString harita = R"({"Tutar":{"Etiket":"Tutar:","EtiketKonum":0,"MaxUzunluk":-1,"Konum":2},
            "FisNo":{"Etiket":"No:","EtiketKonum":0,"MaxUzunluk":8,"Konum":0},
            "CariBaslik":{"Etiket":"","EtiketKonum":0,"MaxUzunluk":10,"Konum":0}})";
        const QString metin = bas(QStringLiteral("#Tarih# #FisNo#\r\n#CariBaslik#\r\n#Tutar#\r\n#GenelTutarYazi#\r\n"),
                                  { { "DATE_", "2024-03-01" }, { "FICHE_NO", "AB12" }, { "CARI", "Çiçek Ltd Şti" },
                                    { "TOTAL", 1234.25 } },
                                  std::nullopt, harita, QStringLiteral("20"));
        QCOMPARE(metin, beklenen);
    }

    void bakiyeler_data()
    {
        QTest::addColumn<int>("cpType");
        QTest::addColumn<QString>("beklenen");
        // The local old balance is debit less credit, 700 - 200 = 500, and the new one is worked
        // forward: 500 - 100 = 400. In the foreign currency the customer's stored 200 is the new
        // balance, and the old one is worked backward: 100 at rate 2 is 50, so 200 + 50 = 250.
        QTest::newRow("collection") << 1 << "500,00|400,00|250,00|200,00";
        // A payment turns both signs: 500 + 100 = 600, and 200 - 50 = 150.
        QTest::newRow("payment") << 2 << "500,00|600,00|150,00|200,00";
    }
    void bakiyeler()
    {
        QFETCH(int, cpType);
        QFETCH(QString, beklenen);
        // The row refers to this customer by CLCARD_ID 8; the foreign balance comes from here and
        // not from the row.
        BllCariKart().insertOrUpdate({ { "LOGICALREF", 8 }, { "DOVIZLI_BAKIYE", 200.0 } });
        const QString metin = bas(QStringLiteral("#EskiBakiye#|#YeniBakiye#|#EskiBakiyeDovizli#|#YeniBakiyeDovizli#"),
                                  { { "CP_TYPE", cpType }, { "TUTAR", 100.0 }, { "TOTAL", 100.0 }, { "DEBIT", 700.0 },
                                    { "CREDIT", 200.0 }, { "CLCARD_ID", 8 } },
                                  2.0);
        QCOMPARE(metin, beklenen);
    }

    void doviz_data()
    {
        QTest::addColumn<QVariant>("efektif");
        QTest::addColumn<QVariant>("kur");
        QTest::addColumn<QString>("beklenen");
        // 100 divided by the currency's own rate of 40 gives 2.50.
        QTest::newRow("customer currency") << QVariant(40.0) << QVariant() << "40,00|USD|2,50";
        // A rate of zero is replaced by 1, so the division is defined and the amount stays 100.
        QTest::newRow("rate 0 counts 1") << QVariant(0.0) << QVariant() << "1,00|USD|100,00";
        QTest::newRow("negative rate counts 1") << QVariant(-3.0) << QVariant() << "1,00|USD|100,00";
        // A rate from the caller wins over the stored 40 and also changes the printed currency to
        // TRY: 100 / 20 = 5.
        QTest::newRow("caller's rate: TRY") << QVariant(40.0) << QVariant(20.0) << "20,00|TRY|5,00";
    }
    void doviz()
    {
        QFETCH(QVariant, efektif);
        QFETCH(QVariant, kur);
        QFETCH(QString, beklenen);
        BllCariKart().insertOrUpdate({ { "LOGICALREF", 8 }, { "CCURRENCY", 1 } });
        BaseRepository(QStringLiteral("M_CURRENCY_TYPE"))
            .insertOrUpdate({ { "ID", 1 }, { "DovizTipi", 1 }, { "DovizKisaltma", "USD" }, { "EfektifSatis", efektif } });
        const QString metin = bas(QStringLiteral("#Kur#|#Doviz#|#TutarDovizli#"), { { "TOTAL", 100.0 }, { "CLCARD_ID", 8 } },
                                  kur.isValid() ? std::optional<double>(kur.toDouble()) : std::nullopt);
        QCOMPARE(metin, beklenen);
    }

    void turVeBanka()
    {
        BaseRepository(QStringLiteral("M_BANK_ACC")).insertOrUpdate({ { "LOGICALREF", 3 }, { "DEFINITION_", "Ziraat" } });
        QCOMPARE(bas(QStringLiteral("#TahsilatTuru#|#BankaHesapBilgi#|#VadeTarihi#"),
                     { { "M_TYPE", 4 }, { "BANKACC_REF", 3 }, { "EXPIRY_DATE", "2024-03-15T00:00:00" } }),
                 QStringLiteral("Kredi|Ziraat|3"));
        // The same bank reference is ignored for a cash row, so the bank name stays empty.
        QCOMPARE(bas(QStringLiteral("#TahsilatTuru#|#BankaHesapBilgi#|#VadeTarihi#"), { { "M_TYPE", 1 }, { "BANKACC_REF", 3 } }),
                 QStringLiteral("Nakit||"));
        // A type without a name prints as empty text and not as its number.
        QCOMPARE(bas(QStringLiteral("#TahsilatTuru#"), { { "M_TYPE", 7 } }), QString());
    }

    // Printed from the stored row: the row's creation time, not the moment of printing.
    void kayitliTahsilat()
    {
        BaseRepository(QStringLiteral("M_COLLECTION_PAYMENT"))
            .insertOrUpdate({ { "PK_ID", 21 }, { "FICHE_NO", "T-21" }, { "TOTAL", 50.0 }, { "CP_TYPE", 1 }, { "M_TYPE", 2 },
                              { "CREATED_DATE", "2024-05-06T14:30:00" } });
        tasarimlariKaydet({ tasarim(4, QStringLiteral("#FisNo# #Tarih# #Saat# #Tutar# #TahsilatTuru#*-*{}")) });
        QCOMPARE(bekle(BtYazici().tahsilat(21, std::nullopt, std::nullopt, std::nullopt, {}, 4)),
                 QStringLiteral("T-21 06.05.2024 14:30 50,00 Cek"));
        // No record 22 exists, so the result is an empty text.
        QCOMPARE(bekle(BtYazici().tahsilat(22)), QString());
    }

    void ustBilgiVeKacis()
    {
        Static::ayarlarJson().insert("PRINTER_TYPE", 1);
        Static::ayarlarJsonSistem().insert("TAHSILAT_UST_BILGI", "<h1>Firma</h1>");
        // The header from the settings goes in as raw HTML, while the row's values are escaped.
        // The customer's name holds #Tutar# and stays that way although TOTAL is set: inserted
        // values are not searched for placeholders again.
        QCOMPARE(bas(QStringLiteral("#UstBilgi#<p>#CariBaslik#|#Aciklama#</p>"),
                     { { "CARI", "#Tutar# <x>" }, { "DESCR", "a&b" }, { "TOTAL", 1.0 } }),
                 QStringLiteral("<h1>Firma</h1><p>#Tutar# &lt;x&gt;|a&amp;b</p>"));
    }
};

KAV_TEST(TahsilatFisiTest)
#include "tst_TahsilatFisiTest.moc"
