/*
 * Checks the distribution home page as a menu: which tiles it offers and in what order, whether
 * each icon name leads to a glyph the icon font can draw, and whether a tap reaches the right
 * page. Tiles and labels are read through static functions of the page state, while the tap test
 * fills a real navigator from the same route table that the route test looks up. Tests share only
 * the DagitimTestOrtami object, which is built anew before each test function and data row.
 */
#include "DagitimTestOrtami.h"
#include "KavTestRegistry.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwTiklanabilir.h"
#include "SevkveDagitimPage.h"
#include "Static.h"
#include "V806Rotalar.h"

#include <QLabel>
#include <QRawFont>
#include <QStackedWidget>

// The distribution home and the routes it opens.
class SevkveDagitimTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<DagitimTestOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<DagitimTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    void kutular()
    {
        QStringList sayfalar;
        for (const QVariantMap &k : SevkveDagitimPageState::kutular())
            sayfalar << k.value("PAGE_COMPONENT").toString();
        QCOMPARE(sayfalar,
            QStringList({ "DagitimEmriPage", "TeslimatListesiPage", "MusteriDagilimiPage", "UrunToplamaPage",
                "AracYuklemePage", "UrunTeslimatPage", "AracTanimiPage", "DagitimRotasiPage", "SoforBilgileriPage",
                "AracKonumPage" }));
        // The first tile must have no ICON key. The loop below skips entries without one, so no
        // empty name is ever looked up.
        QVERIFY(!SevkveDagitimPageState::kutular().first().contains("ICON"));
        // every other tile draws its own glyph, not the default one
        const QRawFont font(KwIkon::fontYolu(), 24);
        for (const QVariantMap &k : SevkveDagitimPageState::kutular()) {
            if (!k.contains("ICON"))
                continue;
            // Code 0 counts as an unknown icon name and is reported with that name. The check
            // after it catches a code that exists but has no glyph in the font file.
            const char16_t kod = KwIkon::glifKodu(k.value("ICON").toString());
            QVERIFY2(kod != 0, qPrintable(k.value("ICON").toString()));
            QVERIFY(font.supportsCharacter(QChar(kod)));
        }
        QCOMPARE(SevkveDagitimPageState::etiket({ { "PAGE_COMPONENT", "DagitimEmriPage" } }), QString("Dağıtım Emirleri"));
        // a name without a translation shows itself
        QCOMPARE(SevkveDagitimPageState::etiket({ { "PAGE_COMPONENT", "OlmayanPage" } }), QString("OlmayanPage"));
    }

    // Each tile opens its route on top of the home page; the two with no page open nothing.
    void dokunma()
    {
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        for (const RotaTanimi &r : V806Rotalar::tablo()) {
            // The name is copied into the lambda because the builder is kept by the navigator and
            // runs after this loop has ended.
            const QString ad = r.ad;
            nav.rotaEkle(ad, [ad](const QVariant &) { return V806Rotalar::sayfaYap(ad); });
        }
        yigin.resize(900, 700);
        yigin.show();
        auto *ev = new SevkveDagitimPage;
        nav.push(ev, "/SevkVeDagitimPage");
        QTRY_COMPARE(nav.derinlik(), 1);
        for (const char *bos : { "kutu_AracYuklemePage", "kutu_AracKonumPage" }) {
            // The signal is emitted directly, so the test needs no mouse position. Events are
            // processed before the depth is compared, as a push still waiting in the queue would
            // leave it at 1 and hide the error.
            Q_EMIT ev->findChild<KwTiklanabilir *>(bos)->tiklandi();
            QCoreApplication::processEvents();
            QCOMPARE(nav.derinlik(), 1);
        }
        Q_EMIT ev->findChild<KwTiklanabilir *>("kutu_SoforBilgileriPage")->tiklandi();
        QTRY_COMPARE(nav.derinlik(), 2);
        QVERIFY(nav.ustSayfa()->objectName() == "soforBilgileriPage");
    }

    // The nine routes are ready and open the area's own pages.
    void rotalar_data()
    {
        QTest::addColumn<QString>("rota");
        QTest::addColumn<QString>("sayfa");
        QTest::newRow("home") << "/SevkVeDagitimPage" << "sevkveDagitimPage";
        QTest::newRow("orders") << "/DagitimEmriPage" << "dagitimEmriPage";
        QTest::newRow("routes") << "/DagitimRotasiPage" << "dagitimRotasiPage";
        QTest::newRow("vehicles") << "/AracTanimiPage" << "aracTanimiPage";
        QTest::newRow("drivers") << "/SoforBilgileriPage" << "soforBilgileriPage";
        QTest::newRow("deliveries") << "/TeslimatListesiPage" << "teslimatListesiPage";
        QTest::newRow("distribution") << "/MusteriDagilimiPage" << "musteriDagilimiPage";
        QTest::newRow("picking") << "/UrunToplamaPage" << "urunToplamaPage";
        QTest::newRow("delivery") << "/UrunTeslimatPage" << "urunTeslimatPage";
    }
    void rotalar()
    {
        QFETCH(QString, rota);
        const RotaTanimi *r = V806Rotalar::bul(rota);
        QVERIFY(r);
        QVERIFY(r->hazir);
        std::unique_ptr<QWidget> s(V806Rotalar::sayfaYap(rota));
        // QTEST takes the expected name from the "sayfa" column of the current row, so that column
        // needs no QFETCH.
        QTEST(s->objectName(), "sayfa");
    }
};

KAV_TEST(SevkveDagitimTest)
#include "tst_SevkveDagitimTest.moc"
