/*
 * Drives CariAlimSatimRaporPage against a fake service and checks what it asks for and what it
 * shows. init() builds a fresh environment and sets an answer of four rows under two titles before
 * a test constructs the page, because the page queries as soon as it is built. The tests then wait
 * for the request or the table rows and read the recorded form fields, and cleanup() drops the
 * environment.
 */
#include "CariAlimSatimRaporPage.h"
#include "KavBekle.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "RaporTestOrtami.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

const QString yol = QStringLiteral("/api/Raporlar/CiroRaporlari");

QVariantMap cari(const QString &unvan, const QString &kod, const QVariant &tutar)
{
    // The two extra codes derive from kod, C1 giving SC1 and YC1, so a merged row shows which
    // source row its fields came from.
    QVariantMap m { { "CLCARD_DEFINITION_", unvan }, { "CLCARD_CODE", kod }, { "CLCARD_SPECODE", QString("S" + kod) },
        { "CLCARD_CYPHCODE", QString("Y" + kod) } };
    if (tutar.isValid())
        m.insert("TOTAL", tutar);
    return m;
}

} // namespace

class CariAlimSatimRaporTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;

    QList<FakeService::Istek> istekler() const { return m_o->istekler(yol); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        m_o->servis->sonucVer(yol, 1,
            QVariantList { cari("Çiçek", "C1", 10.5), cari("Zeytin", "C2", 3), cari("Çiçek", "C3", 2),
                cari("Zeytin", "C4", QVariant()) });
    }
    void cleanup() { m_o.reset(); }

    void ilkSorgu_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("kodlar");
        QTest::newRow("sales") << 1 << "[7,8,9]";
        QTest::newRow("purchases") << 0 << "[1,4]";
        QTest::newRow("any other kind is sales") << 5 << "[7,8,9]";
    }
    void ilkSorgu()
    {
        QFETCH(int, tur);
        const QDateTime once = QDateTime::currentDateTime();
        CariAlimSatimRaporPage sayfa(tur);
        QTRY_COMPARE(istekler().size(), 1);
        const auto form = istekler().first().form;
        QTEST(form.value("trCodeArray"), "kodlar");
        QCOMPARE(form.value("aranan"), QString(""));
        const auto t1 = KavTarih::oku(form.value("tarih1"));
        const auto t2 = KavTarih::oku(form.value("tarih2"));
        QVERIFY(t1 && t2);
        QVERIFY(t2->zaman >= once.addMSecs(-1));
        // 2592000 seconds are 30 days; the kind of report does not alter the range.
        QCOMPARE(t1->zaman.secsTo(t2->zaman), 2592000);
    }

    void ayniUnvanBirlesir()
    {
        CariAlimSatimRaporPage sayfa(1);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 2);
        const QVariantMap c = sayfa.tablo()->dataSource().at(0);
        QCOMPARE(c.value("CLCARD_DEFINITION_").toString(), QString("Çiçek"));
        QCOMPARE(c.value("CLCARD_CODE").toString(), QString("C1"));
        QCOMPARE(c.value("CLCARD_SPECODE").toString(), QString("SC1"));
        QCOMPARE(c.value("CLCARD_CYPHCODE").toString(), QString("YC1"));
        // 10.5 from C1 plus 2 from C3; the codes stay those of C1, the first row with the title.
        QCOMPARE(c.value("TOTAL").toDouble(), 12.5);
        // C4 came without a TOTAL and adds nothing to the 3 of C2.
        QCOMPARE(sayfa.tablo()->dataSource().at(1).value("TOTAL").toDouble(), 3.0);
    }

    void aramaOnaylaCalisir()
    {
        CariAlimSatimRaporPage sayfa(1);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 2);
        auto *arama = sayfa.findChild<QWidget *>("cariArama")->findChild<QLineEdit *>();
        QTest::keyClicks(arama, "ÇiÇ");
        // Gives a query started by mere typing time to show up before the count is read.
        QTest::qWait(30);
        QCOMPARE(istekler().size(), 1);
        // The new answer has one row instead of two, so the table size shows when the second query
        // has landed.
        m_o->servis->sonucVer(yol, 1, QVariantList { cari("Çiçek", "C1", 1) });
        sayfa.findChild<QToolButton *>("filtreTamam")->click();
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 1);
        // The typed capitals go out in lower case.
        QCOMPARE(istekler().at(1).form.value("aranan"), QString("çiç"));
    }

    void basarisizCagriKorur()
    {
        CariAlimSatimRaporPage sayfa(0);
        QTRY_COMPARE(sayfa.tablo()->dataSource().size(), 2);
        m_o->servis->sonucVer(yol, 99, QVariant(), "hata");
        bekle(sayfa.cariRaporuGetir());
        QCOMPARE(sayfa.tablo()->dataSource().size(), 2);
    }

    void yuklemeSirasindaKapanir()
    {
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        auto *sayfa = new CariAlimSatimRaporPage(1);
        QTRY_COMPARE(istekler().size(), 1);
        delete sayfa;
        // Outlasts the 300 ms delay, so the answer falls due after the page is gone.
        QTest::qWait(500);
    }
};

KAV_TEST(CariAlimSatimRaporTest)
#include "tst_CariAlimSatimRaporTest.moc"
