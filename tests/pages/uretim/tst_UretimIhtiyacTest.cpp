/*
 * Checks how a recipe and a wanted quantity become a table of needed, available and missing
 * material. A test plants stock rows in the fake service, hands a recipe to the page or its state,
 * waits for the computation with bekle, and then reads back the table rows and the column keys.
 * The environment is rebuilt around every test function and data row, so planted answers and
 * recorded requests start fresh. One case frees the state while a request is still pending.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "UretimTestOrtami.h"
#include "uretim_ihtiyac/UretimIhtiyacPage.h"

// Material needs: the needed quantity, the stock per warehouse in the line's unit and what
// is left over or missing.
class UretimIhtiyacTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<UretimTestOrtami> m_o;

    // Stock rows by item reference; an item not listed fails.
    void stoklar(const QHash<qint64, QVariantList> &satirlar)
    {
        // The handler runs later, when a request arrives, so it captures the rows by value.
        // Registering again for the same path replaces the earlier rows, which yenidenHesap relies
        // on.
        m_o->servis->isleyici(UretimTestOrtami::yol("/Malzeme/StokDepoDurum"), [satirlar](const FakeService::Istek &i) {
            const qint64 ref = i.form.value("stok_id").toLongLong();
            if (!satirlar.contains(ref))
                return FakeService::sonuc(IslemSonucu::hata("yok"));
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = satirlar.value(ref);
            return FakeService::sonuc(s);
        });
    }
    // An invalid QVariant leaves its key out of the row altogether, which lets the data rows tell
    // a missing factor from one that is present but 0.
    static QVariantMap stok(const char *depo, QVariant miktar, QVariant c1, QVariant c2)
    {
        QVariantMap m { { "WAREHOUSE_NAME", depo } };
        for (const auto &[k, v] :
            { std::pair { "AMOUNT", miktar }, std::pair { "CONVFACT1", c1 }, std::pair { "CONVFACT2", c2 } })
            if (v.isValid())
                m.insert(k, v);
        return m;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<UretimTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    // The expected value is AMOUNT * CONVFACT2 / CONVFACT1: 12 * 1 / 12 gives 1 dozen. A missing
    // or zero first factor counts as 1, so 12 * 2 gives 24 and nothing is divided by 0, while a
    // missing second factor or amount makes the result 0.
    void stokMiktari_data()
    {
        QTest::addColumn<QVariantMap>("satir");
        QTest::addColumn<double>("miktar");
        QTest::newRow("same unit") << stok("A", 3, 1, 1) << 3.0;
        QTest::newRow("dozens") << stok("A", 12, 12, 1) << 1.0;
        QTest::newRow("no second factor") << stok("A", 12, 1, QVariant()) << 0.0;
        QTest::newRow("no first factor") << stok("A", 12, QVariant(), 2) << 24.0;
        QTest::newRow("zero first factor") << stok("A", 12, 0, 2) << 24.0;
        QTest::newRow("no amount") << stok("A", QVariant(), 1, 1) << 0.0;
    }
    void stokMiktari()
    {
        QFETCH(QVariantMap, satir);
        QTEST(UretimIhtiyacPageState::stokMiktari(satir), "miktar");
    }

    void hesap()
    {
        // Item 3 answers with an empty list and item 9 is not listed, so its request fails. Both
        // paths must end as zero stock without stopping the computation.
        stoklar({ { 2, { stok("Merkez", 3, 1, 1), stok("Depo 2", 1, 1, 1) } }, { 1, { stok("Mamul", 8, 1, 1) } },
            { 3, {} } });
        const QVariantMap recete = receteYap(3,
            { QVariantMap { { "LINETYPE", 4 }, { "ITEMREF", 1 }, { "AMOUNT", 1 }, { "ITEM_CODE", "MSA" } },
                QVariantMap { { "LINETYPE", 0 }, { "ITEMREF", 2 }, { "AMOUNT", 0.5 } },
                QVariantMap { { "LINETYPE", 3 }, { "ITEMREF", 3 }, { "AMOUNT", 2 } },
                QVariantMap { { "LINETYPE", 0 }, { "ITEMREF", 9 } } });
        UretimIhtiyacPage sayfa(recete);
        UretimIhtiyacPageState *s = sayfa.state();
        QCOMPARE(s->baslik(), QString("R3  |  Masa"));
        QCOMPARE(s->anaUrun()->value("ITEM_CODE").toString(), QString("MSA"));
        bekle(s->ihtiyacHesapla("10"));
        // The main product is asked for as well, so four recipe lines make four requests, although
        // the table below has three rows because the main line is left out.
        QCOMPARE(m_o->istekler("/Malzeme/StokDepoDurum").size(), 4);
        QCOMPARE(m_o->istekler("/Malzeme/StokDepoDurum").at(1).form.value("depo_no"), QString("-1"));
        const QList<QVariantMap> t = s->tabloSatirlari();
        QCOMPARE(t.size(), 3);
        const QVariantMap g = t.at(0);
        // Needed is 0.5 * 10 = 5. The two warehouses hold 3 + 1 = 4, so the difference, stock
        // minus need, is 4 - 5 = -1; a negative value means missing material.
        QCOMPARE(g.value("TAMOUNT").toDouble(), 5.0);
        QCOMPARE(g.value("Merkez").toDouble(), 3.0);
        QCOMPARE(g.value("Depo 2").toDouble(), 1.0);
        QCOMPARE(g.value("KARSILANAN_MIKTAR").toDouble(), 4.0);
        QCOMPARE(g.value("KALAN_FARK").toDouble(), -1.0);
        // a by-product is a row like an input; no rows and a failed request count as no stock
        QCOMPARE(t.at(1).value("KALAN_FARK").toDouble(), -20.0);
        // This line has no AMOUNT, so its need is 0 whatever quantity was asked for.
        QCOMPARE(t.at(2).value("TAMOUNT").toDouble(), 0.0);
        QCOMPARE(t.at(2).value("KARSILANAN_MIKTAR").toDouble(), 0.0);
        // the main product's warehouse is a column too, in the order the names were met
        QCOMPARE(s->sutunAnahtarlari().mid(7), QStringList({ "Mamul", "Merkez", "Depo 2" }));
        QCOMPARE(s->sutunBasliklari().first(), QString("Malzeme Kodu"));
        // A warehouse becomes a key only in rows whose item has stock there, so the main product's
        // warehouse is a column with no value in this row.
        QVERIFY(!g.contains("Mamul"));
        // the recipe the page was opened with keeps none of the working keys
        QVERIFY(!recete.value("LINES").toList().at(1).toMap().contains("TAMOUNT"));
        // the loading overlay is gone
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
    }

    // A second computation overwrites the working keys and keeps the columns.
    void yenidenHesap()
    {
        stoklar({ { 2, { stok("Merkez", 3, 1, 1) } } });
        UretimIhtiyacPageState s(
            receteYap(3, { QVariantMap { { "LINETYPE", 0 }, { "ITEMREF", 2 }, { "AMOUNT", 1 } } }));
        bekle(s.ihtiyacHesapla("2"));
        stoklar({ { 2, { stok("Yeni", 1, 1, 1) } } });
        // An empty quantity counts as 0, so the need is 0 and the difference is the new stock
        // alone: 1 - 0 = 1. If the 3 from the first run were still counted, the result would be 4.
        bekle(s.ihtiyacHesapla(""));
        const QVariantMap g = s.tabloSatirlari().first();
        QCOMPARE(g.value("TAMOUNT").toDouble(), 0.0);
        QCOMPARE(g.value("KALAN_FARK").toDouble(), 1.0);
        QCOMPARE(s.sutunAnahtarlari().mid(7), QStringList({ "Merkez", "Yeni" }));
    }

    void kapatilanSayfa()
    {
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 200;
        auto *s = new UretimIhtiyacPageState(receteYap(3, { QVariantMap { { "LINETYPE", 0 }, { "ITEMREF", 2 } } }));
        // The task is deliberately not awaited: the state has to be deleted while the request is
        // under way. The wait of 400 ms at the end outlasts the 200 ms delay, so the late answer
        // arrives inside this test.
        s->ihtiyacHesapla("1");
        delete s;
        QTRY_COMPARE(m_o->istekler("/Malzeme/StokDepoDurum").size(), 1);
        QTest::qWait(400); // the slow answer reaches the freed state
    }
};

KAV_TEST(UretimIhtiyacTest)
#include "tst_UretimIhtiyacTest.moc"
