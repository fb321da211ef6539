/*
 * Checks the two serial/lot report screens against a fake service, from the request they send to
 * the rows, totals and tab titles they show. Each test registers its canned answers on the fake
 * service first, then builds the page, because the page sends its request without being asked. The
 * answers arrive through the event loop, so results are polled with QTRY macros before plain
 * compares read the rest. The environment in m_o is built anew before each test and dropped after
 * it, so no answer or recorded request leaks into the next one.
 */
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "RaporTestOrtami.h"
#include "SeriLotHareketRaporPage.h"
#include "SerilotSayimRaporu.h"

#include <QLabel>
#include <QTabWidget>
#include <QTest>

namespace {

const QString hareketYolu = QStringLiteral("/api/Raporlar/SeriLotHareketRaporu");
const QString olanYolu = QStringLiteral("/api/Raporlar/SeriLotSayimdaOlanUrunler");
const QString atlananYolu = QStringLiteral("/api/Raporlar/SeriLotSayimdaAtlananUrunler");

QVariantList satirlar(std::initializer_list<QVariantMap> l)
{
    QVariantList v;
    for (const QVariantMap &m : l)
        v << m;
    return v;
}

} // namespace

class SeriLotRaporlariTest : public QObject
{
    Q_OBJECT
private:
    // Pages are locals of the test methods, so they are gone before cleanup() resets this; a page
    // must not outlive the service it talks to.
    std::unique_ptr<RaporTestOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<RaporTestOrtami>(); }
    void cleanup() { m_o.reset(); }

    void hareketler_data()
    {
        QTest::addColumn<QVariant>("yuk");
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("toplam");
        // 10.5 + 4.5 + 0 gives 15, written with a comma and two decimals; the row without TOTAL
        // still counts as a row, hence 3.
        QTest::newRow("sum, missing as 0")
            << QVariant(satirlar({ { { "TOTAL", 10.5 } }, { { "TOTAL", 4.5 } }, { { "CODE", "X" } } })) << 3
            << "Toplam: 15,00";
        QTest::newRow("empty") << QVariant(QVariantList()) << 0 << "Toplam: 0,00";
        // A map in place of a list gives no rows, and its own TOTAL of 3 must not reach the label.
        QTest::newRow("no list") << QVariant(QVariantMap { { "TOTAL", 3 } }) << 0 << "Toplam: 0,00";
    }
    void hareketler()
    {
        QFETCH(QVariant, yuk);
        // Registered before the page is built, since the page asks as soon as it opens.
        m_o->servis->sonucVer(hareketYolu, 1, yuk);
        SeriLotHareketRaporPage p(77);
        QTRY_COMPARE(m_o->istekler(hareketYolu).size(), 1);
        QVERIFY(m_o->istekler(hareketYolu).first().form.isEmpty());
        QFETCH(int, satir);
        QFETCH(QString, toplam);
        // The answer comes through the event loop: a loaded machine takes longer than any fixed wait.
        QTRY_COMPARE(int(p.tablo()->dataSource().size()), satir);
        QTRY_COMPARE(p.toplamEtiketi()->text(), toplam);
    }

    void sayim()
    {
        m_o->servis->sonucVer(olanYolu, 1,
            satirlar({ { { "URUN_KODU", "A" }, { "TARIH", "2024-03-15T09:05:00" } }, { { "URUN_KODU", "B" } } }));
        m_o->servis->isleyici(atlananYolu, [this](const FakeService::Istek &) {
            // The second request waits for the first answer.
            IslemSonucu s;
            s.Sonuc = 1;
            // The row carries the number of first-list requests seen so far, so the order of the
            // two requests can be read from the grid later.
            s.SonucJSON = satirlar({ { { "URUN_KODU", QString::number(m_o->istekler(olanYolu).size()) } } });
            return FakeService::sonuc(s);
        });
        SerilotSayimRaporu r;
        r.show();
        // The second list is the last to arrive; once it is there, the first can be compared
        // without waiting.
        QTRY_COMPARE(r.atlananlar()->dataSource().size(), 1);
        QCOMPARE(r.sayimdaOlanlar()->dataSource().size(), 2);
        QCOMPARE(m_o->istekler(olanYolu).size(), 1);
        QVERIFY(m_o->istekler(olanYolu).first().form.isEmpty());
        QVERIFY(m_o->istekler(atlananYolu).first().form.isEmpty());
        // "1" means the first request had already gone out when the second was served; "0" would
        // mean the second went first.
        QCOMPARE(r.atlananlar()->dataSource().first().value("URUN_KODU").toString(), QString("1"));
        QCOMPARE(SayanYukleme::acilan, 0);
        QCOMPARE(r.sekmeler()->currentIndex(), 0);
        QCOMPARE(r.sekmeler()->tabText(0), QString("Sayımda Olup Logoda Olmayanlar"));
        QCOMPARE(r.sekmeler()->tabText(1), QString("Logoda Olup Sayımda Olmayanlar"));
        KwAdvancedTable *t = r.sayimdaOlanlar();
        // Column 5 is the count date: 2024-03-15T09:05:00 from the answer becomes day.month.year
        // with hours and minutes.
        QCOMPARE(t->model()->data(t->model()->index(0, 5), Qt::DisplayRole).toString(), QString("15.03.2024 09:05"));
        QCOMPARE(t->model()->data(t->model()->index(1, 5), Qt::DisplayRole).toString(), QString()); // no count date: none shown
    }

    // A drag to the left over a tab's grid shows the next tab, to the right the one before;
    // a short or a mostly upright drag leaves the tab.
    void sekmelerKaydirilir()
    {
        m_o->servis->sonucVer(olanYolu, 1, satirlar({ { { "URUN_KODU", "A" } } }));
        m_o->servis->sonucVer(atlananYolu, 1, satirlar({ { { "URUN_KODU", "B" } } }));
        SerilotSayimRaporu r;
        r.resize(800, 600);
        r.show();
        // childAt() and the drag positions need a laid-out window, so the drags wait until it is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        QTRY_COMPARE(r.atlananlar()->dataSource().size(), 1);
        const auto surukle = [&r](QPoint bas, QPoint son) {
            QWidget *w = r.sekmeler()->currentWidget();
            // Press, move and release go to the child under the start point, as with a real mouse;
            // points are given in tab coordinates and mapped to that child.
            QWidget *hedef = w->childAt(bas) ? w->childAt(bas) : w;
            const QPoint b = hedef->mapFrom(w, bas);
            const QPoint s = hedef->mapFrom(w, son);
            QTest::mousePress(hedef, Qt::LeftButton, {}, b);
            QTest::mouseMove(hedef, s);
            QTest::mouseRelease(hedef, Qt::LeftButton, {}, s);
        };
        QCOMPARE(r.sekmeler()->currentIndex(), 0);
        // 20 pixels to the left is too short to count.
        surukle(QPoint(400, 200), QPoint(380, 200));
        QCOMPARE(r.sekmeler()->currentIndex(), 0);
        // 100 pixels left but 200 down: long enough, yet mostly upright.
        surukle(QPoint(400, 100), QPoint(300, 300));
        QCOMPARE(r.sekmeler()->currentIndex(), 0);
        surukle(QPoint(500, 200), QPoint(200, 210));
        QCOMPARE(r.sekmeler()->currentIndex(), 1);
        // The same drag on the last tab stays there; the tabs do not wrap round.
        surukle(QPoint(500, 200), QPoint(200, 210));
        QCOMPARE(r.sekmeler()->currentIndex(), 1);
        // 300 pixels right with a rise of 10 goes back one tab.
        surukle(QPoint(200, 200), QPoint(500, 190));
        QCOMPARE(r.sekmeler()->currentIndex(), 0);
    }

    void sayimBirCevapListeDegil()
    {
        m_o->servis->sonucVer(olanYolu, 1, satirlar({ { { "URUN_KODU", "A" } } }));
        // The first list succeeds and the second fails; the page must then show neither, not half
        // a report.
        m_o->servis->sonucVer(atlananYolu, 99, QVariant(), "hata");
        SerilotSayimRaporu r;
        QTRY_COMPARE(m_o->istekler(atlananYolu).size(), 1);
        // Nothing changes on success, so there is no condition to poll; the pause gives a wrong
        // fill time to appear.
        QTest::qWait(100);
        QVERIFY(r.sayimdaOlanlar()->dataSource().isEmpty());
        QVERIFY(r.atlananlar()->dataSource().isEmpty());
    }
};

KAV_TEST(SeriLotRaporlariTest)
#include "tst_SeriLotRaporlariTest.moc"
