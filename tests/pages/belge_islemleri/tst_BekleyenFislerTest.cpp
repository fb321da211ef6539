/*
 * Checks that the page groups unsaved order lines by customer and that completing a group opens
 * that customer's menu. Each test writes rows into M_ORDER_LINE through satir and only then builds
 * the page, because the page's groups are compared right after construction. Expected results are
 * read both from the group data and from child widgets found by object name. A new environment and
 * a fake service are set up before each test, and the service address is stored before a page
 * exists.
 */
#include "BaseRepository.h"
#include "BllViewSiparisDetay.h"
#include "FakeService.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"
#include "bekleyen_fisler/BekleyenFislerPage.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

void satir(qint64 cari, qint64 fis, double miktar, double fiyat, const QString &ad)
{
    BaseRepository(QStringLiteral("M_ORDER_LINE"))
        .insertOrUpdate({ { "CLIENTREF", cari }, { "STOCKREF", 900 }, { "UOMREF", 1 }, { "ORDFICHEREF", fis },
                            { "AMOUNT", miktar }, { "PRICE", fiyat }, { "SPEC_FIELD2", ad } },
            true);
}

} // namespace

class BekleyenFislerTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        BllViewSiparisDetay().createOrderLineView();
        BaseRepository(QStringLiteral("M_UNITSETL")).insertOrUpdate({ { "LOGICALREF", 1 }, { "NAME", "Adet" } }, true);
        const BaseRepository cariler(QStringLiteral("M_CLCARD"));
        cariler.insertOrUpdate({ { "LOGICALREF", 1 }, { "CODE", "A" }, { "DEFINITION_", "Ahmet" } }, true);
        cariler.insertOrUpdate({ { "LOGICALREF", 2 }, { "CODE", "B" }, { "DEFINITION_", "Banu" } }, true);
    }

    void cleanup()
    {
        // The opener hook is reached through a static accessor and may hold a lambda that refers
        // to a test's local list, so it is emptied before the next test runs.
        SayfaKayitlari::acici() = {};
        m_servis.reset();
        m_ortam.reset();
    }

    void musteriyeGoreGruplar()
    {
        satir(1, -1, 2, 12.5, "Elma");
        satir(2, -1, 1, 3, "Armut");
        satir(1, -1, 4, 1, "Kiraz");
        satir(1, 40, 9, 9, "Kayıtlı"); // a saved document's line
        for (qint64 baska : { -99, -98, -75, -70 })
            satir(2, baska, 1, 1, "Başka modül");
        satir(3, -1, 1, 2, "Kartsız"); // customer without a local card
        BekleyenFislerPage sayfa;
        const QList<BekleyenFis> &g = sayfa.gruplar();
        // Nine rows are written and four count: two for customer 1 and one each for customers 2
        // and 3. Customer 1 stays one group although Armut was written between its lines.
        QCOMPARE(g.size(), 3);
        QCOMPARE(g.at(0).cariRef.toLongLong(), 1);
        QCOMPARE(g.at(0).satirlar.size(), 2);
        QCOMPARE(g.at(1).cariRef.toLongLong(), 2);
        QCOMPARE(g.at(1).satirlar.size(), 1);
        const auto basliklar = sayfa.findChildren<QToolButton *>("grupBasligi");
        QCOMPARE(basliklar.size(), 3);
        QCOMPARE(basliklar.at(0)->text(), QString("Ahmet"));
        // Customer 3 has no M_CLCARD row, so its group is kept with an empty heading instead of
        // being dropped.
        QCOMPARE(basliklar.at(2)->text(), QString());
        const auto tutarlar = sayfa.findChildren<QLabel *>("satirTutari");
        QCOMPARE(tutarlar.first()->text(), QString("25,00"));
        // The amount is 2 x 12.5 = 25, and Adet is the name of unit 1, which UOMREF points to.
        QCOMPARE(BekleyenFislerPage::satirMetinleri(g.at(0).satirlar.first()),
            (QStringList { "Elma", "2,00 Adet X 12,50", "25,00" }));
    }

    void tamamlaMusteriMenusunuAcar()
    {
        satir(1, -1, 1, 1, "Elma");
        satir(3, -1, 1, 1, "Kartsız");
        QStringList acilanlar;
        SayfaKayitlari::acici() = [&acilanlar](const QString &s, const QVariantMap &) -> QCoro::Task<QVariant> {
            acilanlar << s;
            co_return QVariant();
        };
        BekleyenFislerPage sayfa;
        KwBetik betik;
        // A pending line is not enough: without a card tamamla returns false and asks nothing.
        QVERIFY(!sayfa.tamamla(3));
        QVERIFY(betik.sorulanlar.isEmpty());
        betik.siradaki("cariClick", "incele");
        QVERIFY(sayfa.tamamla(1));
        // The page may open after tamamla has returned, so the comparison is retried instead of
        // made once.
        QTRY_COMPARE(acilanlar, QStringList { "MusteriDetayPage" });
        QCOMPARE(betik.sorulanlar, QStringList { "cariClick: Ahmet" });
    }
};

KAV_TEST(BekleyenFislerTest)
#include "tst_BekleyenFislerTest.moc"
