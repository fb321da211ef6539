/*
 * Checks how the purchase and sales report asks for its rows, splits them over two tables and adds
 * them up on cards. The page sends its request by itself once built, so tests wait with
 * QTRY_COMPARE for the rows or the recorded request before looking further. The signed-in user's
 * AUTH_ID, set through ortam(), decides whether the salesman box is there.
 */
#include "AlimSatimRaporlariPage.h"
#include "BaseRepository.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwMultipleSelectBox.h"
#include "RaporTestOrtami.h"

#include <QLabel>
#include <QTest>

namespace {

const QString yol = QStringLiteral("/api/Raporlar/AlimSatimRaporu");

// The three amounts are variants so that a row can carry a number, a text or nothing at all.
QVariantMap donem(int tur, int ay, const QVariant &indirim, const QVariant &kdv, const QVariant &genel)
{
    return { { "TUR_ID", tur }, { "AY", ay }, { "YIL", 2024 }, { "TOPLAM", 1000 }, { "INDIRIM_TOPLAM", indirim },
        { "KDV_TOPLAM", kdv }, { "GENEL_TOPLAM", genel }, { "IADE_TOPLAM", 5 }, { "CLIENT_NAME", "Ali" } };
}

// TUR_ID 0 fills table 0 and 1 fills table 1; the row with 2 belongs to neither, and its 1000s
// would stand out in a total. For TUR_ID 0 the discounts give 12,50 + 1 = 13,50, the VAT 18 + 0
// for "x" = 18,00 and the grand total 100,50 + 0 for the empty value = 100,50.
QVariantList cevap()
{
    return { donem(0, 3, "12,50", 18, 100.5), donem(0, 4, 1, "x", QVariant()), donem(1, 3, 2, 3, 4),
        donem(2, 3, 1000, 1000, 1000) };
}

// Returns an empty list when the named widget is missing, so the comparison fails instead of
// following a null pointer.
QStringList kartlar(const AlimSatimRaporlariPage &s, const char *ad)
{
    QStringList l;
    if (auto *w = s.findChild<QWidget *>(QLatin1String(ad)))
        for (QLabel *t : w->findChildren<QLabel *>("kartTutari"))
            l << t->text();
    return l;
}

} // namespace

class AlimSatimRaporlariTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<RaporTestOrtami> m_o;

    QList<FakeService::Istek> istekler() const { return m_o->istekler(yol); }
    void ortam(int yetki)
    {
        // The old world must go first. Assigning directly would build the new one before
        // destroying the old, whose destructor would then clear the fresh static settings.
        m_o.reset();
        m_o = std::make_unique<RaporTestOrtami>(QVariantMap { { "AUTH_ID", yetki } });
        m_o->servis->sonucVer(yol, 1, cevap());
        // Two users with salesman numbers 5 and 8: the two choices that yoneticiSecer expects in
        // the box.
        BaseRepository("M_USER").bulkInsert({ { { "ID", 7 }, { "SLSMAN_REF", 5 }, { "CLIENT_NAME", "Ali" } },
            { { "ID", 8 }, { "SLSMAN_REF", 8 }, { "CLIENT_NAME", "Veli" } } });
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { ortam(3); }
    void cleanup() { m_o.reset(); }

    void tablolarVeKartlar()
    {
        AlimSatimRaporlariPage sayfa;
        QTRY_COMPARE(sayfa.tablo(0)->dataSource().size(), 2);
        QCOMPARE(istekler().first().form.value("satisElemanID"), QString("-1"));
        QCOMPARE(istekler().first().form.value("satisElemanIdList"), QString("[]"));
        QCOMPARE(sayfa.tablo(1)->dataSource().size(), 1);
        QCOMPARE(sayfa.tablo(0)->dataSource().first().value("DONEM").toString(), QString("3/2024"));
        // Discounts, VAT, grand total; a text amount with a decimal comma counts, others 0.
        QCOMPARE(kartlar(sayfa, "satisToplamlari"), (QStringList { "13,50", "18,00", "100,50" }));
        QCOMPARE(kartlar(sayfa, "alisToplamlari"), (QStringList { "2,00", "3,00", "4,00" }));
        // the grid's discount header reads as its card does
        for (const KwCellPtr &c : sayfa.tablo(0)->state().columns)
            if (c->dataField == "INDIRIM_TOPLAM")
                QCOMPARE(c->header, QString("İndirim Toplam"));
    }

    void yoneticiDegil()
    {
        AlimSatimRaporlariPage sayfa(5, QList<qint64> { 5, 8 });
        QTRY_COMPARE(istekler().size(), 1);
        QCOMPARE(istekler().first().form.value("satisElemanID"), QString("5"));
        QCOMPARE(istekler().first().form.value("satisElemanIdList"), QString("[5,8]"));
        QVERIFY(!sayfa.findChild<KwMultipleSelectBox *>("satisElemaniKutusu"));
    }

    void yoneticiSecer()
    {
        // Replaces the world from init(), which signed in with AUTH_ID 3; this has to happen
        // before the page is built.
        ortam(1);
        AlimSatimRaporlariPage sayfa(5, QList<qint64> { 5 });
        QTRY_COMPARE(istekler().size(), 1);
        QVERIFY(sayfa.findChild<KwMultipleSelectBox *>("satisElemaniKutusu"));
        QCOMPARE(sayfa.state().satisElemanlari.size(), 2);
        // The ticked texts become numbers in the order given, so "8", "5" is sent as [8,5], and
        // the change alone triggers a new request.
        sayfa.satisElemanlariSecildi({ "8", "5" });
        QTRY_COMPARE(istekler().size(), 2);
        QCOMPARE(istekler().at(1).form.value("satisElemanIdList"), QString("[8,5]"));
        // Unticking everyone sends an empty list; the id stays as given.
        sayfa.satisElemanlariSecildi({});
        QTRY_COMPARE(istekler().size(), 3);
        QCOMPARE(istekler().at(2).form.value("satisElemanIdList"), QString("[]"));
        QCOMPARE(istekler().at(2).form.value("satisElemanID"), QString("5"));
    }

    void basarisizCagriKorur()
    {
        AlimSatimRaporlariPage sayfa;
        QTRY_COMPARE(sayfa.tablo(0)->dataSource().size(), 2);
        m_o->servis->sonucVer(yol, 99, QVariant(), "hata");
        // Waits for the call to finish. The old values are expected to stay, so a retrying
        // comparison would pass at once, before the failure had arrived.
        bekle(sayfa.alimSatimRaporlariGetir());
        QCOMPARE(sayfa.tablo(0)->dataSource().size(), 2);
        QCOMPARE(kartlar(sayfa, "satisToplamlari"), (QStringList { "13,50", "18,00", "100,50" }));
    }

    void yuklemeSirasindaKapanir()
    {
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        // The request must be out but unanswered when the page is deleted: QTRY_COMPARE sees it
        // recorded, and the answer is 300 ms away. The 500 ms wait then lets the late answer come
        // in with the page gone; the test passes if nothing crashes.
        m_o->servis->yavasGecikmeMs = 300;
        auto *sayfa = new AlimSatimRaporlariPage;
        QTRY_COMPARE(istekler().size(), 1);
        delete sayfa;
        QTest::qWait(500);
    }
};

KAV_TEST(AlimSatimRaporlariTest)
#include "tst_AlimSatimRaporlariTest.moc"
