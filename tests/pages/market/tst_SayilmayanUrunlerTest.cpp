/*
 * Checks how stock rows are gathered into one group per product code, how the page state asks the
 * service for those rows, and how the page's tree shows them. Before each test the fake service is
 * set to answer the list path with three rows, product A in two warehouses and product B in one; a
 * test that needs another answer replaces it before the load it concerns. The grouping tests call
 * the static grupla() directly, while the others build a state or a whole page, wait for its
 * request or rows, then read the recorded requests, the opened pages or the model. The loaded
 * language is shared by the whole process, so a test that changes it has to put Turkish back.
 */
#include "KavBekle.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "Ortak.h"
#include "SayilmayanUrunlerPage.h"
#include "SayilmayanUrunlerPageState.h"
#include "SayimTestOrtami.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace {

const char *const yol = "/Raporlar/SayilmayanUrunlerListesi";

// Builds one row as the service would send it. LOGICALREF is 40 in every row, which agacVeSay
// later expects as the product handed to the counting page.
QVariantMap satir(const QString &kod, const QVariant &eldeki, qint64 depo, const QVariant &miktar = QVariant())
{
    QVariantMap m { { "CODE", kod }, { "NAME", QString("Ad " + kod) }, { "WAREHOUSE_NAME", QString("Depo " + QString::number(depo)) },
        { "WAREHOUSE_NR", QString::number(depo) }, { "LOGICALREF", "40" } };
    // A default QVariant leaves the key out of the row altogether, which is how the tests describe
    // a missing stock or amount; an empty text would still insert the key.
    if (eldeki.isValid())
        m.insert("ONHAND", eldeki);
    if (miktar.isValid())
        m.insert("AMOUNT", miktar);
    return m;
}

} // namespace

class SayilmayanUrunlerTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<SayimTestOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        // The recorded requests and opened pages live in this object, so a new one per test lets
        // the size checks start from zero.
        m_o = std::make_unique<SayimTestOrtami>();
        // A totals 5 + 3 = 8 over two warehouses and B totals 1, so the tree has two groups with A
        // at row 0.
        m_o->servis->sonucVer(SayimTestOrtami::api(yol), 1,
            QVariantList { satir("A", "5", 1), satir("B", "1", 1), satir("A", "3", 2) });
    }
    void cleanup() { m_o.reset(); }

    void grupla_data()
    {
        QTest::addColumn<QVariantList>("satirlar");
        QTest::addColumn<QStringList>("kodlar");
        QTest::addColumn<QList<double>>("eldeki");
        QTest::addColumn<QList<double>>("miktar");
        QTest::addColumn<QList<int>>("detay");
        QTest::newRow("same code in two warehouses")
            << QVariantList { satir("A", "5", 1), satir("A", "3", 2) } << QStringList { "A" } << QList<double> { 8 }
            << QList<double> { 0 } << QList<int> { 2 };
        // B comes first because its first row does, although A sorts before it. Its rows 1 and 4
        // are apart in the input and still add up to 5.
        QTest::newRow("order of each code's first row")
            << QVariantList { satir("B", "1", 1), satir("A", "2", 1), satir("B", "4", 2) } << QStringList { "B", "A" }
            << QList<double> { 5, 2 } << QList<double> { 0, 0 } << QList<int> { 2, 1 };
        // The first row has no ONHAND and adds 0, so the total is the 1500.5 read from "1.500,50".
        // The amounts "2" and "0,5" give 2.5.
        QTest::newRow("absent stock counts 0, texts as the fields read them")
            << QVariantList { satir("A", QVariant(), 1, "2"), satir("A", "1.500,50", 2, "0,5") }
            << QStringList { "A" } << QList<double> { 1500.5 } << QList<double> { 2.5 } << QList<int> { 2 };
        // The texts read as 1.23, -0.5, 2 and 0, which makes 2.73. The unreadable "x" adds nothing
        // to the total but its row is still kept as a detail, hence 4.
        QTest::newRow("more decimals than the setting are rounded as the fields round them")
            << QVariantList { satir("A", "1.234", 1), satir("A", "-0.5", 2), satir("A", "2.", 3), satir("A", "x", 4) }
            << QStringList { "A" } << QList<double> { 1.23 - 0.5 + 2 } << QList<double> { 0 } << QList<int> { 4 };
        QTest::newRow("no rows") << QVariantList() << QStringList() << QList<double>() << QList<double>()
                                 << QList<int>();
    }
    void grupla()
    {
        QFETCH(QVariantList, satirlar);
        const QList<SayilmayanUrunGrubu> g = SayilmayanUrunlerPageState::grupla(satirlar);
        QStringList kodlar;
        QList<double> eldeki, miktar;
        QList<int> detay;
        for (const SayilmayanUrunGrubu &x : g) {
            kodlar << x.kod;
            eldeki << x.toplamEldeki;
            miktar << x.toplamMiktar;
            detay << int(x.detaylar.size());
            QCOMPARE(x.ad, "Ad " + x.kod);
        }
        QTEST(kodlar, "kodlar");
        QTEST(eldeki, "eldeki");
        QTEST(miktar, "miktar");
        QTEST(detay, "detay");
    }

    void duzMetinlerParaOkuyucusuIleAyni_data()
    {
        QTest::addColumn<QString>("metin");
        // Plain numbers, grouped numbers, stray spaces, bare decimal points, very long digits,
        // letters and a non-Latin digit. Adding a text here is enough to cover it, since the
        // expected value is computed and not written down.
        for (const char *m : { "5", "-3.5", "0.1", "12.25", "1.234", "1.500,50", "1,5", " 7 ", "2.", ".5", "-0",
                 "123456789012345", "1234567890123456", "abc", "٣" })
            QTest::newRow(m) << QString::fromUtf8(m);
    }
    void duzMetinlerParaOkuyucusuIleAyni()
    {
        QFETCH(QString, metin);
        // The same text is the stock of one row and the amount of the other, and the opposite
        // field is absent and adds 0. Each total is therefore exactly one reading of the text,
        // which must equal what Ortak::inputFormatMoney makes of it.
        const QList<SayilmayanUrunGrubu> g
            = SayilmayanUrunlerPageState::grupla({ satir("A", metin, 1), satir("A", QVariant(), 2, metin) });
        QCOMPARE(g.first().toplamEldeki, Ortak::inputFormatMoney(metin));
        QCOMPARE(g.first().toplamMiktar, Ortak::inputFormatMoney(metin));
    }

    void acilisIstegi()
    {
        // A fixed moment makes the opening range predictable: it ends at that moment and starts
        // one day earlier at the same time, 4 March 09:30 to 5 March 09:30.
        const QDateTime simdi(QDate(2025, 3, 5), QTime(9, 30));
        SayilmayanUrunlerPageState s(nullptr, simdi);
        bekle(s.sayilmayanUrunleriGetir());
        const auto f = m_o->istekler(yol).last().form;
        QCOMPARE(f.value("tarih1"), QString("2025-03-04 09:30:00.000"));
        QCOMPARE(f.value("tarih2"), QString("2025-03-05 09:30:00.000"));
        QCOMPARE(f.value("depoNr"), QString("-1"));
        QCOMPARE(f.value("tersIslem"), QString("0"));
        QCOMPARE(f.value("aranan"), QString());
        QCOMPARE(s.gruplar.size(), 2);
    }

    // The totals and the stock of each warehouse read in the chosen language, not as
    // Turkish abbreviations.
    void metinlerDilde_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("toplam");
        QTest::addColumn<QString>("eldeki");
        QTest::newRow("Turkish") << "tr" << "DT : " << "  (AT)";
        QTest::newRow("English") << "en" << "On hand: " << "  (on hand)";
    }
    void metinlerDilde()
    {
        QFETCH(QString, dil);
        QFETCH(QString, toplam);
        QFETCH(QString, eldeki);
        QVERIFY(Static::dilDosyasiYukle(dil));
        // A failed check returns from the function at once, so the guard is what restores Turkish
        // then; otherwise the later tests would read English texts.
        const auto geri = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        SayilmayanUrunlerPage p;
        p.show();
        QTRY_COMPARE(p.model()->rowCount(), 2);
        SayilmayanUrunlerModeli *m = p.model();
        const QModelIndex a = m->index(0, 0);
        // Only the start is compared because the subtitle goes on after the stock total.
        QVERIFY2(a.data(SayilmayanUrunlerModeli::AltBaslikRolu).toString().startsWith(toplam + Ortak::formatMoney(8.0)),
            qPrintable(a.data(SayilmayanUrunlerModeli::AltBaslikRolu).toString()));
        QCOMPARE(m->index(1, SayilmayanUrunlerModeli::Eldeki, a).data().toString(), Ortak::formatMoney(3.0) + eldeki);
    }

    void agacVeSay()
    {
        SayilmayanUrunlerPage p;
        p.show();
        QTRY_COMPARE(p.model()->rowCount(), 2);
        SayilmayanUrunlerModeli *m = p.model();
        const QModelIndex a = m->index(0, 0);
        QCOMPARE(a.data().toString(), QString("(A) Ad A"));
        const QString dt = a.data(SayilmayanUrunlerModeli::AltBaslikRolu).toString();
        QVERIFY2(dt.startsWith("DT : " + Ortak::formatMoney(8.0) + "   |   TM : "), qPrintable(dt));
        QCOMPARE(m->rowCount(a), 2);
        // Children hang under column 0 only, so the same group asked through column 1 must report
        // none.
        QCOMPARE(m->rowCount(m->index(0, 1)), 0);
        const QModelIndex ikinci = m->index(1, 0, a);
        // The parent worked out from a child has to equal the index the child was reached from, or
        // the view could not walk the tree.
        QCOMPARE(ikinci.parent(), a);
        QCOMPARE(ikinci.data().toString(), QString("Depo 2"));
        QCOMPARE(m->index(1, SayilmayanUrunlerModeli::Eldeki, a).data().toString(),
            Ortak::formatMoney(3.0) + Static::getLangData("  (AT)"));
        QCOMPARE(m->rowCount(ikinci), 0);
        // "Say" on the line of warehouse 2
        Q_EMIT p.agac()->clicked(m->index(1, SayilmayanUrunlerModeli::Say, a));
        // The signal is emitted directly, so this checks the page's reaction to a cell and not the
        // mouse handling. Row 1 under A is the stock in warehouse 2.
        QCOMPARE(m_o->acilanlar.size(), 1);
        QCOMPARE(m_o->acilanlar.first().sinif, QString("SayimPage"));
        QCOMPARE(m_o->acilanlar.first().argumanlar.value("urun").toLongLong(), 40);
        QCOMPARE(m_o->acilanlar.first().argumanlar.value("depo").toLongLong(), 2);
        // a group's own row counts nothing
        Q_EMIT p.agac()->clicked(m->index(0, SayilmayanUrunlerModeli::Say));
        QCOMPARE(m_o->acilanlar.size(), 1);
        p.findChild<QToolButton *>("gecmisButonu")->click();
        QCOMPARE(m_o->acilanlar.last().sinif, QString("SayimListesiGrupsuzPage"));
        // the list is not asked again when the counting page closes
        QCOMPARE(m_o->istekler(yol).size(), 1);
    }

    void bosCevap()
    {
        m_o->servis->sonucVer(SayimTestOrtami::api(yol), 1, QVariantList());
        SayilmayanUrunlerPage p;
        QTRY_COMPARE(m_o->istekler(yol).size(), 1);
        // The model is empty before the answer too, so without this pause the next check would
        // pass without the empty answer having been applied.
        QTest::qWait(50);
        QCOMPARE(p.model()->rowCount(), 0);
    }

    // A failed load keeps the groups shown and says so over them, with the service's text;
    // the next good load takes the bar away.
    void basarisizCagriListeyiKorur()
    {
        SayilmayanUrunlerPage p;
        p.show();
        QTRY_COMPARE(p.model()->rowCount(), 2);
        // The refusal is set only after the first load has filled the tree, so there are two
        // groups that could be lost.
        m_o->servis->sonucVer(SayimTestOrtami::api(yol), 99, QVariant(), "Depo kapalı");
        bekle(p.state()->sayilmayanUrunleriGetir());
        QCOMPARE(p.model()->rowCount(), 2);
        auto *bant = p.findChild<QWidget *>("yuklemeHatasi");
        QVERIFY(bant && bant->isVisible());
        QCOMPARE(bant->findChild<QLabel *>("yuklemeHatasiNedeni")->text(), QString("Depo kapalı"));
        QCOMPARE(bant->findChild<QLabel *>("yuklemeHatasiKalan")->text(), QString("Gösterilen kayıtlar önceki yüklemeden."));
        m_o->servis->sonucVer(SayimTestOrtami::api(yol), 1, QVariantList { satir("C", "2", 1) });
        bekle(p.state()->sayilmayanUrunleriGetir());
        QCOMPARE(p.model()->rowCount(), 1);
        // findChild also finds hidden widgets, so the bar must be gone from the page and not
        // merely hidden.
        QVERIFY(!p.findChild<QWidget *>("yuklemeHatasi"));
    }

    void filtreOnayi()
    {
        SayilmayanUrunlerPage p;
        p.show();
        // The opening request has to be counted first, so that the second one can only come from
        // confirming the filter.
        QTRY_COMPARE(m_o->istekler(yol).size(), 1);
        // The filter value is set on the state directly; the dialog's confirm button is what sends
        // it.
        p.state()->depoNr = 2;
        p.filtre();
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QVERIFY(KwTest::metinler(d).contains(Static::getLangData("Ambar")));
        d->findChild<QToolButton *>("filtreTamam")->click();
        QTRY_COMPARE(m_o->istekler(yol).size(), 2);
        QCOMPARE(m_o->istekler(yol).last().form.value("depoNr"), QString("2"));
        QVERIFY(KwTest::diyalogKalmadi());
    }

    // A warehouse filter applied while the previous list still loads: the older, slower
    // answer never replaces the newer one.
    void eskiYanitYeniFiltreyiEzmez()
    {
        // The answer depends on the warehouse in the request: -1 gets "ESKI" after 800 ms, any
        // other number gets "YENI" with no delay, so the second request overtakes the first.
        m_o->servis->isleyici(SayimTestOrtami::api(yol), [](const FakeService::Istek &i) {
            const bool eski = i.form.value("depoNr") == QLatin1String("-1");
            return FakeService::sonuc(1, QVariantList { satir(eski ? "ESKI" : "YENI", "1", 1) }, eski ? 800 : 0);
        });
        SayilmayanUrunlerPageState s(nullptr);
        // A QCoro task starts running at the call, so this request is expected to take the
        // warehouse -1 before the next line changes it.
        QCoro::Task<void> ilk = s.sayilmayanUrunleriGetir();
        s.depoNr = 2;
        bekle(s.sayilmayanUrunleriGetir());
        QCOMPARE(s.gruplar.size(), 1);
        QCOMPARE(s.gruplar.first().kod, QString("YENI"));
        // Waiting for the first task lets its late answer arrive; without it the last check would
        // run before anything could overwrite the list.
        bekle(std::move(ilk));
        QCOMPARE(s.gruplar.first().kod, QString("YENI"));
    }

    void beklerkenKapanir()
    {
        // Every answer is held back 300 ms, so the page is deleted while its opening request is
        // still open.
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        auto *p = new SayilmayanUrunlerPage;
        QTRY_COMPARE(m_o->istekler(yol).size(), 1);
        delete p;
        // Waits longer than the 300 ms delay, so that the answer comes in after the page is gone.
        // There is nothing to compare: the test passes if that does not crash.
        QTest::qWait(400);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the generated .moc must be included here after it
// or the test will not link.
KAV_TEST(SayilmayanUrunlerTest)
#include "tst_SayilmayanUrunlerTest.moc"
