#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "UretimTestOrtami.h"
#include "recete_yonetim/UretimReceteYonetimPageState.h"

// The price of a line by the company's price setting and the recipe cost, worked by hand.
class ReceteMaliyetTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<UretimTestOrtami> m_o;
    using S = UretimReceteYonetimPageState;

    static QVariantMap fiyatli(double son, double tanimli, double ortalama, double karma)
    {
        return { { "SON_SATIN_ALMA_FIYATI", son }, { "TANIMLI_SATINALMA", tanimli }, { "ORTALAMA_MALIYET", ortalama },
            { "KARMA_MALIYET", karma } };
    }
    static QVariantMap satir(qint64 tur, qint64 item, double miktar, double fiyat, QVariant fire = QVariant())
    {
        QVariantMap s = fiyatli(fiyat, fiyat, fiyat, fiyat);
        s.insert("LINETYPE", tur);
        s.insert("ITEMREF", item);
        s.insert("AMOUNT", miktar);
        if (fire.isValid())
            s.insert("SCRAPFACT", fire);
        return s;
    }
    // Answers the sub-recipe lookup by item: a list of recipes with these unit costs, each
    // recipe making a batch of 5 (its total five times the unit cost), or a failure.
    void altReceteler(const QHash<qint64, QVariant> &toplamlar)
    {
        m_o->servis->isleyici(
            UretimTestOrtami::yol("/Malzeme/ReceteListesiUrunBazli"), [toplamlar](const FakeService::Istek &i) {
                const QVariant t = toplamlar.value(i.form.value("urun_id").toLongLong());
                if (t.typeId() == QMetaType::QString)
                    return FakeService::sonuc(IslemSonucu::hata(t.toString()));
                QVariantList l;
                for (const QVariant &v : t.toList())
                    l << QVariantMap { { "BOMASTER", QVariantMap { { "LOGICALREF", 1 } } },
                        { "TOPLAM_MAALIYET", 5 * v.toDouble() }, { "BIRIM_MAALIYET", v } };
                IslemSonucu s;
                s.Sonuc = 1;
                s.SonucJSON = l;
                return FakeService::sonuc(s);
            });
    }
    static S *acik(const QVariantList &satirlar, double miktar = 1)
    {
        UretimReceteYonetimArgumanlari a;
        a.recete = receteYap(3, satirlar);
        a.miktar = miktar;
        auto *s = new S(a);
        s->initState();
        return s;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<UretimTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    void fiyat_data()
    {
        QTest::addColumn<QVariant>("tur");
        QTest::addColumn<double>("fiyat");
        QTest::newRow("last purchase") << QVariant(1) << 1.5;
        QTest::newRow("defined") << QVariant(2) << 2.5;
        QTest::newRow("average") << QVariant(3) << 3.5;
        QTest::newRow("mixed") << QVariant(5) << 5.5;
        QTest::newRow("none") << QVariant(0) << 0.0;
        QTest::newRow("four") << QVariant(4) << 0.0;
        QTest::newRow("missing setting") << QVariant() << 0.0;
    }
    void fiyat()
    {
        QFETCH(QVariant, tur);
        QVariantMap ayar;
        if (tur.isValid())
            ayar.insert("FIYAT_HESAPLAMA_TURU", tur);
        UretimTestOrtami::uretimAyari(ayar);
        QTEST(S::maliyetFiyatGetir(fiyatli(1.5, 2.5, 3.5, 5.5)), "fiyat");
        // a line without the chosen price costs nothing
        QCOMPARE(S::maliyetFiyatGetir({ { "AMOUNT", 2 } }), 0.0);
    }

    void satirMaliyeti_data()
    {
        QTest::addColumn<QVariantMap>("satir");
        QTest::addColumn<double>("maliyet");
        QTest::newRow("with scrap") << satir(0, 1, 2, 10, 5) << 21.0;
        QTest::newRow("no scrap") << satir(0, 1, 2, 10) << 20.0;
        QTest::newRow("whole price") << QVariantMap { { "AMOUNT", 3 }, { "ORTALAMA_MALIYET", 4 } } << 12.0;
        // binary fractions do not leak into the cost
        QTest::newRow("tenths") << satir(0, 1, 3, 0.1) << 0.3;
        QTest::newRow("tenths with scrap") << satir(0, 1, 3, 0.1, 10) << 0.33;
        QTest::newRow("no amount") << QVariantMap { { "ORTALAMA_MALIYET", 4 } } << 0.0;
    }
    void satirMaliyeti()
    {
        QFETCH(QVariantMap, satir);
        UretimTestOrtami::uretimAyari({ { "FIYAT_HESAPLAMA_TURU", 3 } });
        QTEST(S::satirMaliyeti(satir), "maliyet");
    }

    // Only input lines are used up: the main product and the by-products are made.
    void receteMaliyeti_data()
    {
        QTest::addColumn<QVariantList>("satirlar");
        QTest::addColumn<double>("maliyet");
        QTest::newRow("main and input") << QVariantList { satir(4, 1, 1, 50), satir(0, 2, 2, 10) } << 20.0;
        QTest::newRow("by-product and extra")
            << QVariantList { satir(0, 2, 2, 10), satir(3, 3, 1, 7), satir(2, 4, 1, 9) } << 20.0;
        QTest::newRow("two inputs with scrap") << QVariantList { satir(0, 2, 2, 10, 5), satir(0, 3, 3, 0.1) } << 21.3;
        QTest::newRow("no lines") << QVariantList {} << 0.0;
    }
    void receteMaliyeti()
    {
        QFETCH(QVariantList, satirlar);
        UretimTestOrtami::uretimAyari({ { "FIYAT_HESAPLAMA_TURU", 1 } });
        std::unique_ptr<S> s(acik(satirlar));
        QTRY_VERIFY(s->maliyetHesaplandi());
        QTEST(s->receteMaliyeti(), "maliyet");
        // one lookup per line that is not the main product
        int anaDisi = 0;
        for (const QVariant &v : satirlar)
            anaDisi += v.toMap().value("LINETYPE").toInt() != 4 ? 1 : 0;
        QCOMPARE(m_o->istekler("/Malzeme/ReceteListesiUrunBazli").size(), anaDisi);
        // each row still shows its own cost
        UretimTestOrtami::yetki({ { "MALIYET_GOREBILSIN", 1 } });
        for (const QVariantMap &d : s->detaylar())
            QCOMPARE(S::satirMaliyetMetni(d), "T.M: " + Ortak::formatMoney(S::satirMaliyeti(d)));
    }

    // An item made by a recipe of its own is priced at the first recipe's unit cost, whatever
    // the key; a failed lookup keeps the line's prices and the pass goes on. By hand: the
    // recipe of item 2 costs 35 for 5, so 7 each; 2 of them cost 14 (not 2 x 35 = 70), with
    // 4 and 3 of the other lines 21.
    void altReceteFiyati()
    {
        UretimTestOrtami::uretimAyari({ { "FIYAT_HESAPLAMA_TURU", 2 } });
        altReceteler({ { 2, QVariantList { 7.0, 9.0 } }, { 3, QString("kapalı") }, { 4, QVariantList {} } });
        std::unique_ptr<S> s(acik({ satir(4, 1, 1, 50), satir(0, 2, 2, 10), satir(0, 3, 1, 4), satir(0, 4, 1, 3) }));
        QTRY_VERIFY(s->maliyetHesaplandi());
        const QVariantMap priced = s->detaylar().at(1);
        for (const char *k : { "SON_SATIN_ALMA_FIYATI", "TANIMLI_SATINALMA", "ORTALAMA_MALIYET", "KARMA_MALIYET" })
            QCOMPARE(priced.value(k).toDouble(), 7.0);
        QCOMPARE(s->detaylar().at(2).value("TANIMLI_SATINALMA").toDouble(), 4.0);
        QCOMPARE(s->detaylar().at(3).value("TANIMLI_SATINALMA").toDouble(), 3.0);
        QCOMPARE(s->receteMaliyeti(), 21.0);
        QCOMPARE(m_o->istekler("/Malzeme/ReceteListesiUrunBazli").size(), 3);
        const auto i = m_o->istekler("/Malzeme/ReceteListesiUrunBazli").first();
        QCOMPARE(i.form.value("urun_id"), QString("2"));
        QCOMPARE(i.form.value("aranan"), QString());
    }

    // The setting 0 prices everything at 0, items with recipes of their own too.
    void fiyatsizAyar()
    {
        UretimTestOrtami::uretimAyari({ { "FIYAT_HESAPLAMA_TURU", 0 } });
        altReceteler({ { 2, QVariantList { 7.0 } } });
        std::unique_ptr<S> s(acik({ satir(0, 2, 2, 10) }));
        QTRY_VERIFY(s->maliyetHesaplandi());
        QCOMPARE(s->receteMaliyeti(), 0.0);
        QCOMPARE(S::satirMaliyeti(s->detaylar().first()), 0.0);
    }

    // A line changed after the pass changes its row, not the title.
    void sonradanDegisim()
    {
        UretimTestOrtami::uretimAyari({ { "FIYAT_HESAPLAMA_TURU", 1 } });
        UretimTestOrtami::yetki({ { "MALIYET_GOREBILSIN", 1 } });
        std::unique_ptr<S> s(acik({ satir(0, 2, 2, 10) }));
        QTRY_VERIFY(s->maliyetHesaplandi());
        QVariantMap d = s->detaylar().first();
        d.insert("AMOUNT", 5.0);
        s->satirAyarla(0, d);
        QCOMPARE(S::satirMaliyetMetni(s->detaylar().first()), "T.M: " + Ortak::formatMoney(50.0));
        QCOMPARE(s->receteMaliyeti(), 20.0);
        QCOMPARE(s->baslik(), QString("Reçete Yönetimi   20.0"));
    }

    // A line deleted while its lookup is under way is not priced, and no other line takes its price.
    void silinenSatir()
    {
        UretimTestOrtami::uretimAyari({ { "FIYAT_HESAPLAMA_TURU", 1 } });
        altReceteler({ { 2, QVariantList { 7.0 } }, { 3, QVariantList { 8.0 } } });
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        std::unique_ptr<S> s(acik({ satir(0, 2, 1, 1), satir(0, 3, 1, 2) }));
        s->satirSil(0);
        QTRY_VERIFY(s->maliyetHesaplandi());
        QCOMPARE(s->detaylar().size(), 1);
        QCOMPARE(s->detaylar().first().value("SON_SATIN_ALMA_FIYATI").toDouble(), 8.0);
        QCOMPARE(s->receteMaliyeti(), 8.0);
    }

    // Closed while a lookup is on its way: nothing is touched afterwards.
    void kapatilanEditor()
    {
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 200;
        S *s = acik({ satir(0, 2, 1, 1) });
        QPointer<S> p(s);
        delete s;
        QTest::qWait(400);
        QVERIFY(!p);
    }
};

KAV_TEST(ReceteMaliyetTest)
#include "tst_ReceteMaliyetTest.moc"
