/*
 * Checks the database views behind the document, order line and collection lists: VW_ORDER_FICHE,
 * VW_ORDER_LINE and VW_COLLECTION. init builds the three views in a fresh environment; the tests
 * then insert rows into the base tables and read them back through the views, ordered by PK_ID, so
 * that results can be addressed by position. They cover column order, the names derived from type
 * codes, and what a join does when its partner is missing or present twice. The last tests cover
 * when a view is rebuilt and when it must be left alone.
 */
#include "BllViewSiparisBaslik.h"
#include "BllViewSiparisDetay.h"
#include "BllViewTahsilat.h"
#include "KavTestRegistry.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {

// Columns left out of the map get whatever the table gives them, so each test names only the
// columns it is about.
void ekle(const QString &tablo, const QVariantMap &satir)
{
    BaseRepository(tablo).insertOrUpdate(satir, true);
}

// Inserts an order line and returns its key; the result is dereferenced unchecked, so the insert
// has to succeed. A fis of -1 marks a line that belongs to no saved document. An empty ad is
// stored as null, and the cylinder barcode follows from the item, so item 99 gets TB99.
qint64 satir(qint64 cari, qint64 stok, qint64 birim, qint64 fis = -1, const QString &ad = QString())
{
    return *BaseRepository(QStringLiteral("M_ORDER_LINE"))
                .insertOrUpdate({ { QStringLiteral("CLIENTREF"), cari }, { QStringLiteral("STOCKREF"), stok },
                                    { QStringLiteral("UOMREF"), birim }, { QStringLiteral("ORDFICHEREF"), fis },
                                    { QStringLiteral("SPEC_FIELD2"), ad.isEmpty() ? QVariant() : QVariant(ad) },
                                    { QStringLiteral("TUP_BARKOD"), QStringLiteral("TB%1").arg(stok) } },
                    true);
}

// The repository takes a view name like a table name, and the columns come back in the order the
// view defines them.
QStringList kolonlar(const QString &gorunum)
{
    return BaseRepository(gorunum).getTableColumns();
}

// The sort is appended to the condition, so kosul must not bring an order of its own. The default
// 1=1 keeps every row, and sorting by PK_ID lets the tests rely on insertion order.
QList<QVariantMap> oku(const QString &gorunum, const QString &kosul = QStringLiteral("1=1"), const QVariantList &p = {})
{
    return BaseRepository(gorunum).getAllWithSpecificQuery(kosul + QStringLiteral(" order by PK_ID"), p, false);
}

// All texts are derived from ref, so an expected value can be read off the number: 5 gives "Cari
// 5", "Ikinci 5" and C5. Without iskonto the discount is stored as null.
void cari(qint64 ref, const QVariant &iskonto = QVariant())
{
    ekle(QStringLiteral("M_CLCARD"),
        { { QStringLiteral("LOGICALREF"), ref }, { QStringLiteral("DEFINITION_"), QStringLiteral("Cari %1").arg(ref) },
            { QStringLiteral("DEFINITION2"), QStringLiteral("Ikinci %1").arg(ref) },
            { QStringLiteral("CODE"), QStringLiteral("C%1").arg(ref) }, { QStringLiteral("DISCRATE"), iskonto } });
}

} // namespace

// The views are created anew for each test, so a test may drop or replace them without touching
// the next one.
class BelgeViewTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        // The environment has to stand first, since the views are created in the database it
        // provides.
        BllViewSiparisDetay().createOrderLineView();
        BllViewSiparisBaslik().createOrderFicheView(false);
        BllViewTahsilat().createTahsilatView(false);
    }

    void cleanup() { m_ortam.reset(); }

    // Readers pick columns by name and the lists by position; the order is part of the view.
    void kolonSiralari()
    {
        const QStringList fis = kolonlar(QStringLiteral("VW_ORDER_FICHE"));
        // Pins positions 0 to 10; the checks below pin 19 to 22 and the last five. A column added
        // in front of any of these shifts them and breaks lists that read by position.
        QCOMPARE(fis.mid(0, 11),
            (QStringList { "PK_ID", "LOGICALREF", "FICHENO", "DATE_", "CLIENTREF", "NETTOTAL", "M_TYPE", "IS_SYNC",
                "STATUS", "SPEC_FIELD3", "VADE_TARIHI" }));
        QCOMPARE(fis.mid(19, 4), (QStringList { "GUID", "ISLEM_TUR_ADI", "CLCARD_DEFINITION", "CLCARD_DEFINITION2" }));
        QCOMPARE(fis.mid(fis.size() - 5), (QStringList { "CARI_KODU", "CARI_DEBIT", "CARI_CREDIT", "TRNET", "TRCURR" }));
        const QStringList tah = kolonlar(QStringLiteral("VW_COLLECTION"));
        // The exact count matters here: together with the tail from position 15 it means that
        // nothing can be added to this view unnoticed.
        QCOMPARE(tah.size(), 23);
        QCOMPARE(tah.at(6), QStringLiteral("ISLEM_TUR_ADI"));
        QCOMPARE(tah.mid(15), (QStringList { "SPEC_FIELD3", "CARI", "CARI_KODU", "DEBIT", "CREDIT", "BANK_ACC",
                                  "CEK_SENET_BILGISI_JSON", "EK_BILGI_JSON" }));
        const QStringList od = kolonlar(QStringLiteral("VW_ORDER_LINE"));
        // Positions 20 to 24 and the final column are pinned; the columns in between may change
        // without failing this test.
        QCOMPARE(od.mid(20, 5), (QStringList { "UINFO2", "CARI_ISKONTO", "UOMREF", "CLIENTREF", "VARIANTREF" }));
        QCOMPARE(od.last(), QStringLiteral("STOCK_CODE"));
    }

    // The name depends on the pair of M_TYPE and TRCODE, not on either alone: code 8 is a
    // wholesale invoice under type 2 and a sales dispatch note under type 3.
    void belgeTurAdi_data()
    {
        QTest::addColumn<int>("mType");
        QTest::addColumn<int>("trCode");
        QTest::addColumn<QString>("ad");
        QTest::newRow("2/7") << 2 << 7 << "Perakende Satış Faturası";
        QTest::newRow("2/8") << 2 << 8 << "Toptan Satış Faturası";
        QTest::newRow("2/1") << 2 << 1 << "Satın Alma Faturası";
        // Texts are compared letter by letter, so the small i in "iade" here and the capital İ in
        // the 3/6 row are both part of the expected result.
        QTest::newRow("2/3") << 2 << 3 << "Satış iade Faturası";
        QTest::newRow("2/6") << 2 << 6 << "Satın alma iade Faturası";
        QTest::newRow("1/1") << 1 << 1 << "Satış Siparişi";
        QTest::newRow("1/2") << 1 << 2 << "Satın Alma Siparişi";
        QTest::newRow("3/8") << 3 << 8 << "Satış irsaliyesi";
        QTest::newRow("3/1") << 3 << 1 << "Satın Alma İrsaliyesi";
        QTest::newRow("3/6") << 3 << 6 << "Satın Alma İade İrsaliyesi";
        QTest::newRow("3/3") << 3 << 3 << "Satış iade İrsaliyesi";
        // Type 4 has no names of its own, so even the familiar code 8 ends in the general text.
        QTest::newRow("teklif") << 4 << 8 << "Diğer işlemler";
        QTest::newRow("perakende iade") << 2 << 2 << "Perakende Satış İade Faturası";
    }

    void belgeTurAdi()
    {
        QFETCH(int, mType);
        QFETCH(int, trCode);
        QFETCH(QString, ad);
        // No client card exists in this test, so the row also has to survive the join to the cards
        // for first() to have something to return.
        ekle(QStringLiteral("M_ORDER_FICHE"), { { QStringLiteral("M_TYPE"), mType }, { QStringLiteral("TRCODE"), trCode } });
        QCOMPARE(oku(QStringLiteral("VW_ORDER_FICHE")).first().value(QStringLiteral("ISLEM_TUR_ADI")).toString(), ad);
    }

    void belgeCarisi()
    {
        cari(5);
        // The due date of the view, VADE_TARIHI, is read from POFFERBEGDT, so the value is set
        // there and checked under the other name below.
        ekle(QStringLiteral("M_ORDER_FICHE"),
            { { QStringLiteral("CLIENTREF"), 5 }, { QStringLiteral("POFFERBEGDT"), QStringLiteral("2024-03-05T00:00:00.000") } });
        // A client reference of -1 stands for a cash sale: there is no card to join, and the view
        // supplies the fixed texts "Peşin satış" and "Kasa işlemi" instead.
        ekle(QStringLiteral("M_ORDER_FICHE"), { { QStringLiteral("CLIENTREF"), -1 } });
        const auto r = oku(QStringLiteral("VW_ORDER_FICHE"));
        QCOMPARE(r.size(), 2);
        QCOMPARE(r.at(0).value(QStringLiteral("CLCARD_DEFINITION")).toString(), QStringLiteral("Cari 5"));
        QCOMPARE(r.at(0).value(QStringLiteral("CLCARD_DEFINITION2")).toString(), QStringLiteral("Ikinci 5"));
        QCOMPARE(r.at(0).value(QStringLiteral("CARI_KODU")).toString(), QStringLiteral("C5"));
        QCOMPARE(r.at(0).value(QStringLiteral("VADE_TARIHI")).toString(), QStringLiteral("2024-03-05T00:00:00.000"));
        QCOMPARE(r.at(1).value(QStringLiteral("CLCARD_DEFINITION")).toString(), QStringLiteral("Peşin satış"));
        QCOMPARE(r.at(1).value(QStringLiteral("CLCARD_DEFINITION2")).toString(), QStringLiteral("Kasa işlemi"));
    }

    // M_TYPE gives the means of payment, 1 cash, 2 cheque, 3 note and 4 credit card, and CP_TYPE
    // the direction, 1 for money received and 2 for money paid.
    void tahsilatTurAdi_data()
    {
        QTest::addColumn<int>("mType");
        QTest::addColumn<int>("cpType");
        QTest::addColumn<QString>("ad");
        QTest::newRow("nakit tahsilat") << 1 << 1 << "Nakit tahsilat";
        QTest::newRow("nakit odeme") << 1 << 2 << "Nakit ödeme";
        QTest::newRow("cek tahsilat") << 2 << 1 << "Çek tahsilatı";
        QTest::newRow("cek odeme") << 2 << 2 << "Çek ödeme";
        QTest::newRow("senet tahsilat") << 3 << 1 << "Senet tahsilatı";
        QTest::newRow("senet odeme") << 3 << 2 << "Senet ödeme";
        QTest::newRow("kredi tahsilat") << 4 << 1 << "Kredi kartı tahsilatı";
        QTest::newRow("kredi odeme") << 4 << 2 << "Kredi kartı ödeme";
        // One value outside its range is enough for the general text: type 5 with a valid
        // direction here, direction 3 with a valid type in the next row.
        QTest::newRow("baska tur") << 5 << 1 << "Diğer işlemler";
        QTest::newRow("baska yon") << 1 << 3 << "Diğer işlemler";
    }

    void tahsilatTurAdi()
    {
        QFETCH(int, mType);
        QFETCH(int, cpType);
        QFETCH(QString, ad);
        ekle(QStringLiteral("M_COLLECTION_PAYMENT"), { { QStringLiteral("M_TYPE"), mType }, { QStringLiteral("CP_TYPE"), cpType } });
        QCOMPARE(oku(QStringLiteral("VW_COLLECTION")).first().value(QStringLiteral("ISLEM_TUR_ADI")).toString(), ad);
    }

    void tahsilatBirlesimleri()
    {
        cari(5);
        ekle(QStringLiteral("M_BANK_ACC"), { { QStringLiteral("LOGICALREF"), 70 }, { QStringLiteral("DEFINITION_"), QStringLiteral("Banka Hesap") } });
        ekle(QStringLiteral("M_COLLECTION_PAYMENT"), { { QStringLiteral("CLCARD_ID"), 5 }, { QStringLiteral("BANKACC_REF"), 70 } });
        // Neither client 99 nor bank account -1 exists. The payment must still be listed, so both
        // joins have to keep rows without a partner.
        ekle(QStringLiteral("M_COLLECTION_PAYMENT"), { { QStringLiteral("CLCARD_ID"), 99 }, { QStringLiteral("BANKACC_REF"), -1 } });
        const auto r = oku(QStringLiteral("VW_COLLECTION"));
        QCOMPARE(r.size(), 2);
        QCOMPARE(r.at(0).value(QStringLiteral("CARI")).toString(), QStringLiteral("Cari 5"));
        QCOMPARE(r.at(0).value(QStringLiteral("BANK_ACC")).toString(), QStringLiteral("Banka Hesap"));
        // The two gaps read differently: an unknown client gives an empty text, a missing bank
        // account gives null.
        QCOMPARE(r.at(1).value(QStringLiteral("CARI")), QVariant(QString()));
        QVERIFY(r.at(1).value(QStringLiteral("BANK_ACC")).isNull());
    }

    // Missing unit: the line drops out; missing item: the line's own name and cylinder
    // barcode stand in; no default image: the placeholder; two default images: twice.
    void satirBirlesimleri()
    {
        // Client 5 has a discount of 7.5 and client 6 has none, which must read as 0 in the lines
        // of client 6.
        cari(5, 7.5);
        cari(6);
        // Unit 1 is the only one defined, so a line with unit 2 has no partner in the view.
        ekle(QStringLiteral("M_UNITSETL"), { { QStringLiteral("LOGICALREF"), 1 }, { QStringLiteral("CODE"), QStringLiteral("AD") }, { QStringLiteral("NAME"), QStringLiteral("Adet") } });
        ekle(QStringLiteral("M_ITEMS"), { { QStringLiteral("LOGICALREF"), 10 }, { QStringLiteral("NAME"), QStringLiteral("Elma") }, { QStringLiteral("CODE"), QStringLiteral("E1") } });
        ekle(QStringLiteral("M_ITEMS"), { { QStringLiteral("LOGICALREF"), 11 }, { QStringLiteral("NAME"), QStringLiteral("Armut") }, { QStringLiteral("CODE"), QStringLiteral("A1") } });
        // Both images of item 11 are marked as default, so the join returns its single line twice.
        // The mark is stored as the text "true", not as a number.
        for (int i = 0; i < 2; ++i)
            ekle(QStringLiteral("M_IMAGE"), { { QStringLiteral("IMAGE_TYPE"), 1 }, { QStringLiteral("SOURCE_REF"), 11 },
                                                { QStringLiteral("DEFAULT_IMAGE"), QStringLiteral("true") },
                                                { QStringLiteral("IMAGE_URL"), QStringLiteral("u%1").arg(i) } });
        // Item 10 has an image, but not a default one, so its line must show the placeholder and
        // not this address.
        ekle(QStringLiteral("M_IMAGE"), { { QStringLiteral("IMAGE_TYPE"), 1 }, { QStringLiteral("SOURCE_REF"), 10 },
                                            { QStringLiteral("DEFAULT_IMAGE"), QStringLiteral("false") },
                                            { QStringLiteral("IMAGE_URL"), QStringLiteral("varsayilan-degil") } });
        const qint64 elma = satir(5, 10, 1);
        const qint64 birimsiz = satir(5, 10, 2);
        const qint64 armut = satir(6, 11, 1);
        // Item 99 is not in M_ITEMS, so the name given here and the barcode TB99 are what the view
        // can fall back on.
        const qint64 tup = satir(6, 99, 1, -1, QStringLiteral("Tüp 12 kg"));

        const auto r = oku(QStringLiteral("VW_ORDER_LINE"));
        // Four lines went in and four rows come out, but not the same four: the line without a
        // unit is gone and the armut line counts twice. The checks by key below tell this apart
        // from a plain one-to-one result.
        QCOMPARE(r.size(), 4);
        QCOMPARE(r.at(0).value(QStringLiteral("PK_ID")).toLongLong(), elma);
        QCOMPARE(r.at(0).value(QStringLiteral("RESIM_URL")).toString(), QStringLiteral("assets/img/stok-yok.png"));
        QCOMPARE(r.at(0).value(QStringLiteral("CARI_ISKONTO")).toDouble(), 7.5);
        QCOMPARE(r.at(0).value(QStringLiteral("UNITLINE_NAME")).toString(), QStringLiteral("Adet"));
        QCOMPARE(r.at(0).value(QStringLiteral("STOCK_CODE")).toString(), QStringLiteral("E1"));
        // Both copies carry the same PK_ID, so a reader of this view cannot take the key as unique
        // per row.
        QCOMPARE(r.at(1).value(QStringLiteral("PK_ID")).toLongLong(), armut);
        QCOMPARE(r.at(2).value(QStringLiteral("PK_ID")).toLongLong(), armut);
        QCOMPARE(r.at(1).value(QStringLiteral("CARI_ISKONTO")).toDouble(), 0.0);
        QCOMPARE(r.at(3).value(QStringLiteral("PK_ID")).toLongLong(), tup);
        QCOMPARE(r.at(3).value(QStringLiteral("STOCK_NAME")).toString(), QStringLiteral("Tüp 12 kg"));
        QCOMPARE(r.at(3).value(QStringLiteral("STOCK_CODE")).toString(), QStringLiteral("TB99"));
        for (const QVariantMap &s : r)
            QVERIFY(s.value(QStringLiteral("PK_ID")).toLongLong() != birimsiz);
        // The base table still holds all four lines, so the missing one is filtered by the view
        // and not deleted.
        QCOMPARE(BaseRepository(QStringLiteral("M_ORDER_LINE")).getAll({}, std::nullopt, false).size(), 4);
    }

    void bekleyenFisler()
    {
        ekle(QStringLiteral("M_UNITSETL"), { { QStringLiteral("LOGICALREF"), 1 } });
        // Lines of clients 8 and 3 are interleaved on purpose, so that grouping only neighbouring
        // rows would give more than two groups.
        const qint64 b1 = satir(8, 10, 1);
        const qint64 a1 = satir(3, 10, 1);
        const qint64 b2 = satir(8, 11, 1);
        satir(8, 12, 2);      // unit unknown: not listed
        satir(3, 10, 1, 40);  // saved document: not pending
        // Comes after the other client's lines and after two lines that must be skipped, and still
        // has to land at the end of the first group.
        const qint64 b3 = satir(8, 12, 1);

        const QList<BekleyenFis> g = BllViewSiparisDetay().bekleyenFisler();
        QCOMPARE(g.size(), 2);
        // Groups follow the first line of each client, not the client number, so 8 stands before
        // 3.
        QCOMPARE(g.at(0).cariRef.toLongLong(), qint64(8));
        QCOMPARE(g.at(1).cariRef.toLongLong(), qint64(3));
        QCOMPARE(g.at(0).satirlar.size(), 3);
        QCOMPARE(g.at(0).satirlar.at(0).value(QStringLiteral("PK_ID")).toLongLong(), b1);
        QCOMPARE(g.at(0).satirlar.at(1).value(QStringLiteral("PK_ID")).toLongLong(), b2);
        QCOMPARE(g.at(0).satirlar.at(2).value(QStringLiteral("PK_ID")).toLongLong(), b3);
        // Client 3 has two lines, but the one attached to document 40 is left out, which leaves
        // one.
        QCOMPARE(g.at(1).satirlar.size(), 1);
        QCOMPARE(g.at(1).satirlar.at(0).value(QStringLiteral("PK_ID")).toLongLong(), a1);
    }

    // Without the drop flag an existing collection view stays as it is, and the document and
    // line views only while their definitions are this program's.
    void yenidenOlusturma()
    {
        // The raw statements below name their views themselves, so a single repository is enough
        // to replace all three.
        const BaseRepository r(QStringLiteral("M_ORDER_FICHE"));
        // Swaps each view for a stub whose only column is ESKI. The column list afterwards shows
        // whether a create call replaced the stub or left it.
        for (const char *ad : { "VW_ORDER_FICHE", "VW_COLLECTION", "VW_ORDER_LINE" }) {
            r.execRawQuery(QStringLiteral("DROP VIEW %1").arg(QLatin1String(ad)));
            r.execRawQuery(QStringLiteral("CREATE VIEW %1 AS SELECT 1 AS ESKI").arg(QLatin1String(ad)));
        }
        BllViewSiparisBaslik().createOrderFicheView(false);
        BllViewTahsilat().createTahsilatView(false);
        BllViewSiparisDetay().createOrderLineView();
        QVERIFY(kolonlar(QStringLiteral("VW_ORDER_FICHE")).contains(QStringLiteral("ISLEM_TUR_ADI")));
        // The collection view is not compared with its definition, so without the flag the stub
        // survives. A changed definition reaches an existing database only through a call with the
        // flag set.
        QCOMPARE(kolonlar(QStringLiteral("VW_COLLECTION")), QStringList { QStringLiteral("ESKI") });
        QVERIFY(kolonlar(QStringLiteral("VW_ORDER_LINE")).contains(QStringLiteral("STOCK_CODE")));

        // With the flag set the stub of the collection view has to go as well, while the document
        // view, already current, must come out complete again.
        BllViewSiparisBaslik().createOrderFicheView(true);
        BllViewTahsilat().createTahsilatView(true);
        QVERIFY(kolonlar(QStringLiteral("VW_ORDER_FICHE")).contains(QStringLiteral("ISLEM_TUR_ADI")));
        QVERIFY(kolonlar(QStringLiteral("VW_COLLECTION")).contains(QStringLiteral("ISLEM_TUR_ADI")));
    }

    // A start over a current line view leaves the schema as it is: a change would write the
    // file and make every prepared statement be prepared again.
    void guncelSatirGorunumuKalir()
    {
        const BaseRepository r(QStringLiteral("M_ORDER_LINE"));
        // SQLite raises schema_version whenever the schema changes, so equal values before and
        // after a call prove that no view was dropped or created in between.
        const auto surum = [&r] {
            return r.execRawQuerySelect(QStringLiteral("PRAGMA schema_version"))->value(0).value(QStringLiteral("schema_version")).toLongLong();
        };
        const qint64 once = surum();
        QVERIFY(once > 0);
        // This is the second call on the same database, the first being the one in init, so the
        // view it finds is already current.
        BllViewSiparisDetay().createOrderLineView();
        QCOMPARE(surum(), once);
        // Rules out that the counter stood still because the view was missing or of another shape.
        QVERIFY(kolonlar(QStringLiteral("VW_ORDER_LINE")).contains(QStringLiteral("STOCK_CODE")));
    }
};

// The class is defined in a source file, so the moc output has to be included after it for the
// Q_OBJECT parts to be compiled and linked.
KAV_TEST(BelgeViewTest)
#include "tst_BelgeViewTest.moc"
