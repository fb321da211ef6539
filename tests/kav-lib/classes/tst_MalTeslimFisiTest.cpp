/*
 * Builds order lines from small maps, has BtYaziciTup turn them into a delivery slip, and checks
 * the slip's totals, its rendered pages and what reaches a fake printer. Every test starts from a
 * new environment in which customer 5 exists and design number 9 is chosen. Tests that render or
 * print must therefore first save a design under 9 and give their lines CLIENTREF 5. The slip
 * object is tested first on its own, then as template text, and last through mtmYazdir, which does
 * both steps and prints.
 */
#include "BaskiTestYardimcisi.h"
#include "BllCariKart.h"
#include "BtYaziciTup.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QJsonObject>
#include <QTest>
#include <memory>

namespace {
// Makes a cylinder line. The text in bag goes to SPECODE2, and a gas line with the same SPECODE2
// belongs to this cylinder.
M_ORDER_LINE tup(int tr, int hareket, const QString &seri, const QString &bag, qint64 stok = 1, int lineNo = 1,
                 const QString &sahip = QString())
{
    QVariantMap m { { "SPECODE", "TUP" }, { "TRCODE", tr }, { "TUP_HAREKET_TUR_ID", hareket }, { "SPECODE2", bag },
                    { "STOCKREF", stok }, { "STOCK_NAME", "Tup 12" }, { "STOCK_CODE", "T12" }, { "LINENO_", lineNo },
                    { "CLIENTREF", 5 } };
    // An empty serial leaves the key out altogether; kurallar needs that to get the "NaN" entry.
    if (!seri.isEmpty())
        m.insert("TUP_BARKOD", seri);
    if (!sahip.isEmpty())
        m.insert("TUP_SAHIBI", sahip);
    return M_ORDER_LINE::fromJson(m);
}

// Stock 99 differs from the cylinders' stock, so only the shared SPECODE2 can tie the gas to its
// cylinder.
M_ORDER_LINE gaz(int tr, double miktar, const QString &bag)
{
    return M_ORDER_LINE::fromJson({ { "SPECODE", "GAZ" }, { "TRCODE", tr }, { "AMOUNT", miktar }, { "SPECODE2", bag },
                                    { "STOCK_NAME", "Propan" }, { "UNITLINE_NAME", "KG" }, { "STOCKREF", 99 } });
}

// Makes a line that is neither TUP nor GAZ. The name follows the stock number, 7 giving "Urun 7",
// so the page tests can tell which rows landed where.
M_ORDER_LINE diger(int tr, double miktar, qint64 stok)
{
    return M_ORDER_LINE::fromJson({ { "SPECODE", "X" }, { "TRCODE", tr }, { "AMOUNT", miktar }, { "STOCKREF", stok },
                                    { "STOCK_NAME", QStringLiteral("Urun %1").arg(stok) }, { "UNITLINE_NAME", "ADET" }, { "CLIENTREF", 5 } });
}

// Joins the three parts a slip design needs: the page template, a JSON object with the row
// template and the content height, and an empty object. The height counts block lines per page.
QString slipTasarimi(const QString &sayfa, const QString &satir, int yukseklik)
{
    QJsonObject tum;
    tum.insert("TASARIM", satir);
    tum.insert("CONTENT_YUKSEKLIK", yukseklik);
    QJsonObject kok;
    kok.insert("TUM_TASARIM", tum);
    // JSON escaping carries the line breaks of the row template unchanged into the design.
    const QString ikinci = QString::fromUtf8(QJsonDocument(kok).toJson(QJsonDocument::Compact));
    return sayfa + BaskiTasarimi::ayrac + ikinci + BaskiTasarimi::ayrac + QStringLiteral("{}");
}
} // namespace

class MalTeslimFisiTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    // Not owned. BtYaziciBaglantisi holds the printer, so this pointer must not be used once
    // cleanup has replaced it.
    SahteBtYazici *m_bt = nullptr;

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        auto bt = std::make_unique<SahteBtYazici>();
        // The raw pointer has to be taken before the move below, which leaves bt empty.
        m_bt = bt.get();
        m_bt->bagli = true;
        BtYaziciBaglantisi::ayarla(std::move(bt));
        Static::ayarlarJson().insert("PRINTER_TYPE", 0);
        Static::ayarlarJson().insert("PRINT_DESIGN_MTM", 9);
        // The name has Turkish letters on purpose: the slip object keeps "Çınar Gaz", while
        // rendered pages must show "Cinar Gaz".
        BllCariKart().insertOrUpdate({ { "LOGICALREF", 5 }, { "DEFINITION_", "Çınar Gaz" } });
    }
    void cleanup()
    {
        BtYaziciBaglantisi::ayarla(nullptr);
        m_ortam.reset();
    }

    void teslimVeIade()
    {
        // All three cylinders share stock 1 and become one row. S1 and S2 (TRCODE 8) give 2 out,
        // S3 (TRCODE 1) gives 1 back, and Miktar is 2 + 1 = 3. Only bag "a" has gas, hence 12.
        const MalTeslimFisi f = BtYaziciTup().malTeslimFisiOlustur(
            {}, { tup(8, 7, "S1", "a"), tup(8, 7, "S2", "b"), tup(1, 4, "S3", "c"), gaz(8, 12, "a") });
        QCOMPARE(f.Detaylar->size(), 1);
        const MalTeslimFisiDetay &d = f.Detaylar->first();
        QCOMPARE(d.Cins, QStringLiteral("TUP"));
        QCOMPARE(d.TEDTupMiktar, 2.0);
        QCOMPARE(d.TETupMiktar, 2.0);
        QCOMPARE(d.TABTupMiktar, 1.0);
        QCOMPARE(d.TATupMiktar, 1.0);
        QCOMPARE(d.Miktar, 3.0);
        QCOMPARE(d.TEGazMiktar, 12.0);
        QCOMPARE(d.GazMiktar, 12.0);
        QCOMPARE(d.TupStokAdi, QStringLiteral("Propan"));
        QCOMPARE(d.TESeriNoArray, (QStringList { "S1", "S2" }));
        QCOMPARE(f.TEDTupMiktar, 2.0);
        QCOMPARE(f.TABTupMiktar, 1.0);
        QCOMPARE(f.TEGazMiktar, 12.0);
        QCOMPARE(*f.TASeriNoArray, QStringList { "S3" });
        QCOMPARE(f.CariKart.metin("DEFINITION_"), QStringLiteral("Çınar Gaz"));
    }

    void kurallar()
    {
        // Unknown movement: listed, not counted; no serial: "NaN".
        MalTeslimFisi f = BtYaziciTup().malTeslimFisiOlustur({}, { tup(8, 2, QString(), "a") });
        QCOMPARE(f.Detaylar->first().TESeriNoArray, QStringList { "NaN" });
        QCOMPARE(f.Detaylar->first().Miktar, 0.0);

        // A sold cylinder with gas shows both names; without gas the cylinder's.
        f = BtYaziciTup().malTeslimFisiOlustur({}, { tup(8, 7, "S", "a", 1, 3), gaz(8, 5, "a"), tup(8, 7, "R", "z", 2) });
        // Here LINENO_ is 3 and both names are expected; in teslimVeIade it is 1 and the gas name
        // stands alone. Stocks 1 and 2 stay separate rows.
        QCOMPARE(f.Detaylar->at(0).TupStokAdi, QStringLiteral("Tup 12 - Propan"));
        QCOMPARE(f.Detaylar->at(1).TupStokAdi, QStringLiteral("Tup 12"));

        // With this setting the owner also splits rows: the stock is the same, but owners X and Y
        // give two.
        Static::ayarlarJsonSistem().insert("ORVIA_AYARLARI", QVariantMap { { "MTM_TUP_SAHIBI_GELSIN", true } });
        f = BtYaziciTup().malTeslimFisiOlustur({}, { tup(8, 7, "A", "a", 1, 1, "X"), tup(8, 7, "B", "b", 1, 1, "Y") });
        QCOMPARE(f.Detaylar->size(), 2);
        Static::ayarlarJsonSistem().remove("ORVIA_AYARLARI");

        // Lines of another kind are listed as LTUP and use their amounts: 3 out and 2 back. Miktar
        // is 2 here, not the sum 5.
        f = BtYaziciTup().malTeslimFisiOlustur({}, { diger(8, 3, 7), diger(1, 2, 7) });
        const MalTeslimFisiDetay &d = f.Detaylar->first();
        QCOMPARE(d.Cins, QStringLiteral("LTUP"));
        QCOMPARE(d.TETupMiktar, 3.0);
        QCOMPARE(d.TATupMiktar, 2.0);
        QCOMPARE(d.Miktar, 2.0);
    }

    // Pages come in reading order; only the last carries the totals.
    void sayfalar()
    {
        tasarimlariKaydet({ tasarim(9, slipTasarimi(QStringLiteral("#CariBaslik#|#kalemler#|#CikanSeriNoAdet#"),
                                                    QStringLiteral("#StokBaslik#;#Miktar#"), 10),
                                    QString(), true) });
        QList<M_ORDER_LINE> satirlar;
        for (int i = 1; i <= 25; ++i)
            satirlar << diger(8, 1, i);
        const MalTeslimFisi f = BtYaziciTup().malTeslimFisiOlustur({}, satirlar);
        const QStringList sayfa = BtYaziciTup().malTeslimFisiTasarimi(f);
        QCOMPARE(sayfa.size(), 1); // no line break in the template: one block line
        tasarimlariKaydet({ tasarim(9, slipTasarimi(QStringLiteral("#CariBaslik#|#kalemler#|#CikanSeriNoAdet#"),
                                                    QStringLiteral("#StokBaslik#;#Miktar#\r\n"), 10),
                                    QString(), true) });
        // The 25 block lines split at height 10 into 10, 10 and 5, so the pages begin with Urun 1,
        // 11 and 21.
        QList<M_ORDER_LINE> yirmiDort = satirlar.mid(0, 24);
        const QStringList s = BtYaziciTup().malTeslimFisiTasarimi(BtYaziciTup().malTeslimFisiOlustur({}, yirmiDort));
        // 24 lines and the empty one after the last break: 25 block lines.
        QCOMPARE(s.size(), 3);
        QVERIFY(s.at(0).startsWith(QStringLiteral("Cinar Gaz|Urun 1;1,0\r\n")));
        // The page ends without a line break, and the total's placeholder is replaced by nothing.
        QVERIFY(s.at(0).endsWith(QStringLiteral("Urun 10;1,0|")));
        QVERIFY(s.at(1).startsWith(QStringLiteral("Cinar Gaz|Urun 11;1,0")));
        QCOMPARE(s.at(2), QStringLiteral("Cinar Gaz|Urun 21;1,0\r\nUrun 22;1,0\r\nUrun 23;1,0\r\nUrun 24;1,0\r\n|24"));
    }

    void tekSayfaDoldurulur()
    {
        // Three rows and the empty line after the last break make 4 block lines. A single page is
        // filled up to the height of 10, which means 9 breaks.
        tasarimlariKaydet({ tasarim(9, slipTasarimi(QStringLiteral("[#kalemler#]"), QStringLiteral("#StokBaslik#\r\n"), 10),
                                    QString(), true) });
        const QStringList s = BtYaziciTup().malTeslimFisiTasarimi(
            BtYaziciTup().malTeslimFisiOlustur({}, { diger(8, 1, 1), diger(8, 1, 2), diger(8, 1, 3) }));
        QCOMPARE(s.size(), 1);
        QCOMPARE(s.first().count(QStringLiteral("\r\n")), 9);
    }

    void yazdirma()
    {
        tasarimlariKaydet({ tasarim(9, slipTasarimi(QStringLiteral("#CariBaslik#:#kalemler#"),
                                                    QStringLiteral("#StokBaslik# #TEGazBirimAdi# #TEGazMiktar#"), 0)) });
        // Both lines are stock 1 and share a row. The unit prints as "Tup" although the lines say
        // ADET, and the amount is 2 + 1 = 3,0.
        const MalTeslimFisi f = bekle(BtYaziciTup().mtmYazdir({}, QList<M_ORDER_LINE> { diger(8, 2, 1), diger(1, 1, 1) }));
        QCOMPARE(m_bt->basilan, QStringList { QStringLiteral("Cinar Gaz:Urun 1 Tup 3,0") });
        QCOMPARE(f.Detaylar->size(), 1);
        m_bt->basilan.clear();
        // With the last argument true the slip is built but not printed.
        bekle(BtYaziciTup().mtmYazdir({}, QList<M_ORDER_LINE> { diger(8, 2, 1) }, true));
        QVERIFY(m_bt->basilan.isEmpty());
        // No design is saved under 3. The call still completes and prints nothing, unlike a broken
        // design, which throws.
        Static::ayarlarJson().insert("PRINT_DESIGN_MTM", 3);
        bekle(BtYaziciTup().mtmYazdir({}, QList<M_ORDER_LINE> { diger(8, 2, 1) }));
        QVERIFY(m_bt->basilan.isEmpty());
    }

    void bozukTasarim_data()
    {
        QTest::addColumn<QString>("metin");
        // Each row breaks one requirement: three parts, valid JSON in the second, a TUM_TASARIM
        // object, and TASARIM inside it.
        QTest::newRow("two parts") << "#kalemler#*-*{}";
        QTest::newRow("second not JSON") << "#kalemler#*-*x*-*{}";
        QTest::newRow("no TUM_TASARIM") << "#kalemler#*-*{\"A\":1}*-*{}";
        QTest::newRow("no line template") << "#kalemler#*-*{\"TUM_TASARIM\":{\"X\":1}}*-*{}";
    }
    void bozukTasarim()
    {
        QFETCH(QString, metin);
        tasarimlariKaydet({ tasarim(9, metin) });
        QVERIFY_THROWS_EXCEPTION(TasarimHatasi, bekle(BtYaziciTup().mtmYazdir({}, QList<M_ORDER_LINE> { diger(8, 1, 1) })));
        QVERIFY(m_bt->basilan.isEmpty());
    }

    // The document's own lines replace the given ones; a number alone finds no header.
    void belgedenSatirlar()
    {
        // PK_ID 3 is what ORDFICHEREF of the stored line points to.
        BaseRepository(QStringLiteral("M_ORDER_FICHE")).insertOrUpdate({ { "PK_ID", 3 }, { "FICHENO", "F3" }, { "DOCODE", "D3" } });
        BaseRepository(QStringLiteral("M_ORDER_LINE"))
            .insertOrUpdate({ { "ORDFICHEREF", 3 }, { "SPECODE", "X" }, { "TRCODE", 8 }, { "AMOUNT", 4.0 }, { "STOCKREF", 8 },
                              { "STOCK_NAME", "Kayitli" } });
        MalTeslimFisiEkBilgiler ek;
        ek.fisNo = "F3";
        ek.belgeKodu = "D3";
        MalTeslimFisi f = bekle(BtYaziciTup().mtmYazdir(ek, QList<M_ORDER_LINE> { diger(8, 1, 1) }, true));
        QCOMPARE(f.Detaylar->first().TupStokAdi, QStringLiteral("Kayitli"));
        QCOMPARE(f.FisNo, QStringLiteral("F3"));
        // fisNo stays "F3", yet without belgeKodu the given line stands and "Urun 1" comes back.
        ek.belgeKodu.reset();
        f = bekle(BtYaziciTup().mtmYazdir(ek, QList<M_ORDER_LINE> { diger(8, 1, 1) }, true));
        QCOMPARE(f.Detaylar->first().TupStokAdi, QStringLiteral("Urun 1"));
    }
};

KAV_TEST(MalTeslimFisiTest)
#include "tst_MalTeslimFisiTest.moc"
