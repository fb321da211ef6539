/*
 * Checks which tiles the production home shows for given rights, what opening a tile leads to, and
 * that the pages behind the tiles can be built. Rights and page records are set before the state
 * or page is created, because the tiles are worked out from them. The earlier tests read the
 * opened pages from the test environment; the last two empty the page opener and build real
 * widgets by name or route.
 */
#include "BllViewStokKarti.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "KwSmallCard.h"
#include "UretimTestOrtami.h"
#include "V806Rotalar.h"
#include "Yetki.h"
#include "uretim_anasayfa/UretimAnasayfaPage.h"

#include <QScopeGuard>
#include <QStackedWidget>

// The production home: its tiles by the user's rights, and what a tile opens.
class UretimAnasayfaTest : public QObject
{
    Q_OBJECT
private:
    // Made anew for each test, so acilanlar holds only the pages that this test opened.
    std::unique_ptr<UretimTestOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<UretimTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    // The sonlar column names just the tiles that follow the first five; those five do not depend
    // on these two rights.
    void kutular_data()
    {
        QTest::addColumn<int>("transfer");
        QTest::addColumn<int>("fis");
        QTest::addColumn<QStringList>("sonlar");
        QTest::newRow("neither") << 0 << 0 << QStringList { "MaliyetTurYonetimPage" };
        QTest::newRow("transfer") << 1 << 0 << QStringList { "MaliyetTurYonetimPage", "DepoTransferiPage" };
        QTest::newRow("both") << 1 << 1
                              << QStringList { "MaliyetTurYonetimPage", "DepoTransferiPage",
                                     "DigerMalzemeFisleriPage" };
    }
    void kutular()
    {
        QFETCH(int, transfer);
        QFETCH(int, fis);
        // The slip right belongs to the first map and the transfer right to the second; swapped,
        // neither tile would be expected to appear.
        UretimTestOrtami::yetki({ { "MALZEME_FISI_OLUSTURABILSIN", fis } }, { { "DEPO_TRANSFERI", transfer } });
        UretimAnasayfaPageState s;
        s.initState();
        QStringList sayfalar;
        for (const QVariantMap &k : s.kutular())
            sayfalar << k.value("ROUTE").toString();
        QFETCH(QStringList, sonlar);
        // The total is 6, 7 or 8 tiles, and mid(5) cuts off the fixed part so that the order of
        // the rest is checked too.
        QCOMPARE(sayfalar.size(), 5 + sonlar.size());
        QCOMPARE(sayfalar.mid(5), sonlar);
        QCOMPARE(sayfalar.first(), QString("UretimReceteleriPage"));
        QCOMPARE(s.kutular().first().value("NAME").toString(), QString("Reçeteler"));
    }

    // A tile opens its page by name; the transfer starts empty.
    void kutuAc()
    {
        UretimTestOrtami::yetki({}, { { "DEPO_TRANSFERI", 1 } });
        UretimAnasayfaPage p;
        // Five fixed tiles, the cost types and the transfer make 7. The slip right is not given,
        // so the transfer is the last tile and last() picks it.
        QCOMPARE(p.findChildren<KwSmallCard *>().size(), 7);
        p.kutuAc(p.state().kutular().last());
        QCOMPARE(m_o->acilanSiniflar(), QStringList { "DepoTransferiPage" });
        const QVariantMap a = m_o->acilanlar.first().second;
        QVERIFY(a.value("satirlar").toList().isEmpty());
        QVERIFY(a.value("kaynakDepo").isNull());
        QVERIFY(a.value("hedefDepo").isNull());
        QCOMPARE(a.value("fisNo").toString(), QString());
    }

    // The cost types' own page record closes the production home's road to them too: one
    // refusal and nothing opened; an open record, or none, lets the tile open the page.
    void maliyetKaydiKapatir_data()
    {
        QTest::addColumn<QVariantList>("kayitlar");
        QTest::addColumn<bool>("acilir");
        // The record names the page MaliyetTurYonetimi, while the tile's ROUTE ends in Page; the
        // check has to bring the two together.
        QTest::newRow("closed") << QVariantList { QVariantMap { { "PAGE_COMPONENT", "MaliyetTurYonetimi" },
                                       { "C_ACCESS", false } } }
                                << false;
        QTest::newRow("open") << QVariantList { QVariantMap { { "PAGE_COMPONENT", "MaliyetTurYonetimi" },
                                     { "C_ACCESS", true } } }
                              << true;
        QTest::newRow("no record") << QVariantList() << true;
    }
    void maliyetKaydiKapatir()
    {
        QFETCH(QVariantList, kayitlar);
        QFETCH(bool, acilir);
        const QVariantList eski = Yetki::sayfalar();
        // The page records are shared beyond this test. The guard puts the old ones back even when
        // a failed check returns early.
        const auto geri = qScopeGuard([eski] { Yetki::sayfalar() = eski; });
        Yetki::sayfalar() = kayitlar;
        UretimAnasayfaPage p;
        QVariantMap maliyet;
        for (const QVariantMap &k : p.state().kutular())
            if (k.value("ROUTE") == "MaliyetTurYonetimPage")
                maliyet = k;
        KwBetik betik;
        // Queued for all three rows, but only the closed one asks; in the other two sorulanlar
        // must stay empty.
        betik.onay(true);
        p.kutuAc(maliyet);
        QCOMPARE(m_o->acilanSiniflar(), acilir ? QStringList { "MaliyetTurYonetimPage" } : QStringList());
        QCOMPARE(betik.sorulanlar, acilir ? QStringList() : QStringList { "showAlert: Uyarı" });
    }

    // Every tile builds its own page, none the placeholder; the cost types have their route.
    void kutularHazir()
    {
        SayfaKayitlari::acici() = {};
        BllViewStokKarti().createStokKartiView(false);
        // Both rights are given so that the loop meets the two optional tiles as well.
        UretimTestOrtami::yetki({ { "MALZEME_FISI_OLUSTURABILSIN", 1 } }, { { "DEPO_TRANSFERI", 1 } });
        UretimAnasayfaPageState s;
        s.initState();
        for (const QVariantMap &k : s.kutular()) {
            const QString sinif = k.value("ROUTE").toString();
            // The unique_ptr owns the page, so each one is destroyed before the next tile's page
            // is built.
            std::unique_ptr<QWidget> p(SayfaKayitlari::yap(sinif, k.value("ARGUMANLAR").toMap()));
            // The placeholder is known by an object name that starts with hazirDegil; on failure
            // the message gives the class that was asked for.
            QVERIFY2(!p->objectName().startsWith("hazirDegil"), qPrintable(sinif));
        }
        std::unique_ptr<QWidget> m(V806Rotalar::sayfaYap("/MaliyetTurYonetimi"));
        QCOMPARE(m->objectName(), QString("maliyetTurYonetimPage"));
        // No tile leads to the approval page, so it is built by name here, and it must cope with
        // empty arguments.
        std::unique_ptr<QWidget> o(SayfaKayitlari::yap("TopluUretimOnayPage", {}));
        QCOMPARE(o->objectName(), QString("topluUretimOnayPage"));
    }

    // The route is ready and opens the home.
    void rota()
    {
        SayfaKayitlari::acici() = {};
        // The route writes AnaSayfa with a capital S and the object name Anasayfa without; both
        // spellings are fixed by this check.
        std::unique_ptr<QWidget> s(V806Rotalar::sayfaYap("/UretimAnaSayfaPage"));
        QCOMPARE(s->objectName(), QString("uretimAnasayfaPage"));
        std::unique_ptr<QWidget> r(SayfaKayitlari::yap("UretimReceteYonetimPage", {}));
        QCOMPARE(r->objectName(), QString("uretimReceteYonetimPage"));
    }
};

KAV_TEST(UretimAnasayfaTest)
#include "tst_UretimAnasayfaTest.moc"
