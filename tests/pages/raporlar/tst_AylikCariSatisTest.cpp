/*
 * Drives the page against a fake service whose handler builds each answer from the year in the
 * request form. The handler looks at two lists, one of years that fail and one of years that
 * answer late, so a test steers a load by adding a year before triggering it. The row sent back
 * carries its year in CARI, which lets the first table row tell whose answer is on screen. The
 * environment is rebuilt around each test.
 */
#include "AylikCariSatisRaporPage.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwSearchBar.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "RaporTestOrtami.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

const QString yol = QStringLiteral("/api/Raporlar/AylikCariSatisRaporu");

// One row per year, such as "Cari 2024" for "2024", so answers of two years can't be mistaken for
// each other.
QVariantList yilinSatirlari(const QString &yil)
{
    return { QVariantMap { { "CARI", QString("Cari " + yil) }, { "Ocak", 10 }, { "TOPLAM", 10 } } };
}

} // namespace

class AylikCariSatisTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;
    // Years whose answer fails; every answer of a year in `yavas` comes late.
    QStringList m_hatali;
    QStringList m_yavas;
    const int m_buYil = QDate::currentDate().year();

    QList<FakeService::Istek> istekler() const { return m_o->istekler(yol); }
    // Gives an empty string while the table has no rows, so QTRY_COMPARE can poll it before the
    // first answer lands.
    static QString cari(AylikCariSatisRaporPage &s)
    {
        return s.tablo()->dataSource().isEmpty() ? QString() : s.tablo()->dataSource().first().value("CARI").toString();
    }
    QString yil(int fark) const { return QString::number(m_buYil + fark); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        m_hatali.clear();
        m_yavas.clear();
        // Replies are worked out at request time, so a year added to a list after the page opened
        // still counts for the next load.
        m_o->servis->isleyici(yol, [this](const FakeService::Istek &i) {
            const QString y = i.form.value("yil");
            IslemSonucu s;
            s.Sonuc = m_hatali.contains(y) ? 99 : 1;
            if (!m_hatali.contains(y))
                s.SonucJSON = yilinSatirlari(y);
            FakeService::Cevap c = FakeService::sonuc(s);
            c.gecikmeMs = m_yavas.contains(y) ? 300 : 0;
            return c;
        });
    }
    void cleanup()
    {
        // A bar left up by one test would otherwise still be found by a later check that none is
        // showing.
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_o.reset();
    }

    void ilkYilVeAdim()
    {
        AylikCariSatisRaporPage sayfa;
        QTRY_COMPARE(cari(sayfa), "Cari " + yil(0));
        QCOMPARE(istekler().first().form.value("yil"), yil(0));
        QCOMPARE(istekler().first().form.value("aranan"), QString(""));
        QCOMPARE(sayfa.tablo()->state().columns.size(), 14);

        sayfa.arama()->alan()->setText("çiçek");
        // The 300 ms delay leaves room to read the label while the old rows are still in place.
        m_yavas << yil(-1);
        sayfa.findChild<QToolButton *>("oncekiYil")->click();
        // The year shows at once, before its answer.
        QCOMPARE(sayfa.yilEtiketi()->text(), yil(-1));
        QTRY_COMPARE(istekler().size(), 2);
        QCOMPARE(istekler().at(1).form.value("yil"), yil(-1));
        QCOMPARE(istekler().at(1).form.value("aranan"), QString("çiçek"));
        QTRY_COMPARE(cari(sayfa), "Cari " + yil(-1));
        QCOMPARE(sayfa.arama()->alan()->text(), QString("çiçek"));
    }

    void hataEskiYilaDoner()
    {
        AylikCariSatisRaporPage sayfa;
        QTRY_COMPARE(cari(sayfa), "Cari " + yil(0));
        m_hatali << yil(1);
        // The load has finished when this returns, so the checks below need no polling.
        bekle(sayfa.setYil(1));
        // one bar over the rows kept, no passing toast
        QVERIFY(!KwSnackBar::gorunen());
        QCOMPARE(sayfa.findChildren<QWidget *>("yuklemeHatasi").size(), 1);
        QCOMPARE(sayfa.findChild<QLabel *>("yuklemeHatasiKalan")->text(), QString("Gösterilen kayıtlar önceki yüklemeden."));
        // The rows shown are still this year's, and so is the year.
        QCOMPARE(cari(sayfa), "Cari " + yil(0));
        QCOMPARE(sayfa.state().yil, m_buYil);
        QCOMPARE(sayfa.yilEtiketi()->text(), yil(0));
    }

    void sonTiklamaGecerli()
    {
        AylikCariSatisRaporPage sayfa;
        QTRY_COMPARE(cari(sayfa), "Cari " + yil(0));
        // Only the first step is slow: its answer, 300 ms late, comes in after the one for year +2
        // and must not replace those rows.
        m_yavas << yil(1);
        sayfa.setYil(1);
        sayfa.setYil(1);
        QTRY_COMPARE(cari(sayfa), "Cari " + yil(2));
        // Longer than the 300 ms delay, so the overtaken answer has had its chance to arrive.
        QTest::qWait(450);
        QCOMPARE(cari(sayfa), "Cari " + yil(2));
        QCOMPARE(sayfa.yilEtiketi()->text(), yil(2));
    }

    void yuklemeSirasindaKapanir()
    {
        m_yavas << yil(0);
        auto *sayfa = new AylikCariSatisRaporPage;
        QTRY_COMPARE(istekler().size(), 1);
        // The request is still open here. The wait that follows outlasts the delay, so the answer
        // arrives with no page left to take it; the test passes if nothing crashes.
        delete sayfa;
        QTest::qWait(450);
    }
};

KAV_TEST(AylikCariSatisTest)
#include "tst_AylikCariSatisTest.moc"
