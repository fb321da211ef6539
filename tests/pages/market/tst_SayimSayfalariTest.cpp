/*
 * Checks that the stock counting pages can be built by route and by registered name, and that the
 * counting page takes its product and warehouse from the arguments it is given. Either value that
 * is not given must read -1 in the page's state. Each case gets a fresh environment from init(),
 * and the pages are held in local unique_ptrs, so they are gone before cleanup() drops that
 * environment.
 */
#include "KavTestRegistry.h"
#include "SayfaKayitlari.h"
#include "SayilmayanUrunlerPage.h"
#include "SayimListesiPage.h"
#include "SayimPage.h"
#include "SayimPageState.h"
#include "SayimTestOrtami.h"
#include "SeriLotSayimPage.h"
#include "V806Rotalar.h"

#include <QTest>

class SayimSayfalariTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<SayimTestOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<SayimTestOrtami>("[2]");
        // Emptied after the environment is made, so no opener assigned earlier is in force during
        // a case.
        SayfaKayitlari::acici() = {};
    }
    void cleanup() { m_o.reset(); }

    void sayimPageArgumanlari_data()
    {
        QTest::addColumn<QVariantMap>("argumanlar");
        QTest::addColumn<qint64>("urun");
        QTest::addColumn<qint64>("depo");
        QTest::newRow("from the uncounted list") << QVariantMap { { "urun", 40 }, { "depo", 2 } } << qint64(40)
                                                 << qint64(2);
        QTest::newRow("none given") << QVariantMap() << qint64(-1) << qint64(-1);
    }
    void sayimPageArgumanlari()
    {
        QFETCH(QVariantMap, argumanlar);
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap("SayimPage", argumanlar));
        auto *p = qobject_cast<SayimPage *>(w.get());
        QVERIFY(p);
        // QTEST compares with the named column of the current row, so "urun" and "depo" need no
        // QFETCH.
        QTEST(p->state()->logicalRef, "urun");
        QTEST(p->state()->depoNr, "depo");
    }

    void rotalarHazir_data()
    {
        QTest::addColumn<QString>("rota");
        QTest::addColumn<QString>("nesne");
        QTest::newRow("/SayimPage") << "/SayimPage" << "sayimPage";
        QTest::newRow("/SayimListesiPage") << "/SayimListesiPage" << "sayimListesiPage";
        QTest::newRow("/seriLotSayimPage") << "/seriLotSayimPage" << "seriLotSayimPage";
        QTest::newRow("/SayilmayanUrunlerPage") << "/SayilmayanUrunlerPage" << "sayilmayanUrunlerPage";
    }
    void rotalarHazir()
    {
        QFETCH(QString, rota);
        std::unique_ptr<QWidget> w(V806Rotalar::sayfaYap(rota));
        QVERIFY(w);
        QTEST(w->objectName(), "nesne");
        // Entered for the /SayimPage row alone. A route passes no arguments here, so the state
        // must match the "none given" row above.
        if (auto *p = qobject_cast<SayimPage *>(w.get())) {
            QCOMPARE(p->state()->logicalRef, -1);
            QCOMPARE(p->state()->depoNr, -1);
        }
    }

    void grupsuzKayitli()
    {
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap("SayimListesiGrupsuzPage", {}));
        QVERIFY(qobject_cast<SayimListesiGrupsuzPage *>(w.get()));
    }
};

KAV_TEST(SayimSayfalariTest)
#include "tst_SayimSayfalariTest.moc"
