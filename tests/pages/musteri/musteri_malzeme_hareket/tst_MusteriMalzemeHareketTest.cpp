/*
 * Checks the page of a customer's item movements against a local fake service: a test queues an
 * answer for one path, builds the page and waits until the answer is drawn. The page's second
 * argument picks the view: 5 is read through the movement tree, 6 through the monthly table.
 * Environment and service are rebuilt around each test. The service address has to be in local
 * storage before a page is built, because a page starts loading without a further call.
 */
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwSearchBar.h"
#include "Static.h"
#include "TestOrtami.h"
#include "musteri_malzeme_hareket/MusteriMalzemeHareketDokumuPage.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString yol = QStringLiteral("/api/Musteri/MusteriBazliSonIslemler");

QVariantMap cari()
{
    return { { "LOGICALREF", 7 }, { "DEFINITION_", "DENEME CARİ" } };
}

// The first item has one line: 3 pieces at 50 make 150, and 10 percent off makes 45 a piece, 135
// for the line. The second has an empty DETAILS list, so its totals have nothing to add up.
QVariantList hareketler()
{
    return { QVariantMap { { "NAME", "Çivi" }, { "UNITLINE_NAME", "ADET" },
                 { "DETAILS",
                     QVariantList { QVariantMap { { "DATE_", "2024-03-05T00:00:00" }, { "AMOUNT", 3 }, { "PRICE", 50 },
                         { "DISCOUNT", 10 } } } } },
        QVariantMap { { "NAME", "Vida" }, { "UNITLINE_NAME", "KUTU" }, { "DETAILS", QVariantList {} } } };
}

} // namespace

class MusteriMalzemeHareketTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

private Q_SLOTS:
    // When this check fails, Qt Test runs none of the test functions, so no text is compared
    // without its language file.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // A page is not handed an address; this entry leads its requests to the fake service.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
    }
    void cleanup()
    {
        // Taken down in the reverse order of init().
        m_servis.reset();
        m_ortam.reset();
    }

    void istekAlanlari()
    {
        m_servis->sonucVer(yol, 1, QVariantList {});
        const QDateTime once = QDateTime::currentDateTime();
        MusteriMalzemeHareketDokumuPage sayfa(cari(), 6);
        QSignalSpy yuklendi(&sayfa, &MusteriMalzemeHareketDokumuPage::yuklendi);
        QTRY_COMPARE(yuklendi.size(), 1);
        const auto istekler = m_servis->isteklerYolu(yol);
        QCOMPARE(istekler.size(), 1);
        const auto &form = istekler.first().form;
        QCOMPARE(form.value("cari_id"), QStringLiteral("7"));
        QCOMPARE(form.value("islem_turu"), QStringLiteral("6"));
        QCOMPARE(form.value("satir_sayisi"), QStringLiteral("9999999"));
        QCOMPARE(form.value("altGrupTake"), QStringLiteral("9999999"));
        QCOMPARE(form.value("aranan"), QString());
        const QString fmt = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
        const QDateTime t1 = QDateTime::fromString(form.value("tarih1"), fmt);
        const QDateTime t2 = QDateTime::fromString(form.value("tarih2"), fmt);
        QVERIFY(t1.isValid() && t2.isValid());
        // 31536000 is 365 × 86400, so the range is 365 days and not a calendar year: one ending on
        // 2024-03-05 starts on 2023-03-06, because 29 February lies between.
        QCOMPARE(t1.secsTo(t2), qint64(31536000));
        // The range ends when the page is built; five seconds allow for a slow start.
        QVERIFY(qAbs(once.secsTo(t2)) < 5);
        // a summary with no rows shows its headers
        QCOMPARE(sayfa.aylikTablo()->rowCount(), 0);
        // One column for the item, twelve for the months and one for the total, which is therefore
        // at index 13.
        QCOMPARE(sayfa.aylikTablo()->columnCount(), 14);
        QCOMPARE(sayfa.aylikTablo()->horizontalHeaderItem(13)->text(), Static::getLangData("toplam"));
    }

    // The discount lowers the line, not the item's value in the title.
    void hareketSatirlari()
    {
        m_servis->sonucVer(yol, 1, hareketler());
        MusteriMalzemeHareketDokumuPage sayfa(cari(), 5);
        QTRY_COMPARE(sayfa.hareketListesi()->topLevelItemCount(), 2);
        QTreeWidgetItem *civi = sayfa.hareketListesi()->topLevelItem(0);
        QCOMPARE(civi->text(0), QStringLiteral("Çivi  (3,00 - ADET)  (150,00)"));
        QVERIFY(!civi->isExpanded());
        QCOMPARE(civi->childCount(), 2); // the headers and one line
        QTreeWidgetItem *satir = civi->child(1);
        QCOMPARE(satir->text(0), QStringLiteral("05.03.2024"));
        QCOMPARE(satir->text(1), QStringLiteral("3,00 x 50,00"));
        QCOMPARE(satir->text(2), QStringLiteral("%10,00"));
        // The unit price after discount: 50 less 10 percent is 45, and 3 × 45 gives the 135 of the
        // next column. Column 1 keeps the undiscounted 50.
        QCOMPARE(satir->text(3), QStringLiteral("45,00"));
        QCOMPARE(satir->text(4), QStringLiteral("135,00"));
        QTreeWidgetItem *vida = sayfa.hareketListesi()->topLevelItem(1);
        QCOMPARE(vida->text(0), QStringLiteral("Vida  (0,00 - KUTU)  (0,00)"));
        QCOMPARE(vida->childCount(), 1);
    }

    // Only Enter searches; an answer without rows keeps what is shown.
    void aramaVeBasarisizCevap()
    {
        m_servis->sonucVer(yol, 1, hareketler());
        MusteriMalzemeHareketDokumuPage sayfa(cari(), 5);
        QSignalSpy yuklendi(&sayfa, &MusteriMalzemeHareketDokumuPage::yuklendi);
        QTRY_COMPARE(yuklendi.size(), 1);
        // Queued only after the first load has ended, so the rows on screen come from the good
        // answer and the search gets this one.
        m_servis->sonucVer(yol, 99, QVariant(), QStringLiteral("hata"));
        QLineEdit *alan = sayfa.aramaCubugu()->alan();
        QTest::keyClicks(alan, QStringLiteral("vi"));
        // No signal tells that a request was not sent, so a fixed pause gives an unwanted one time
        // to arrive.
        QTest::qWait(100);
        QCOMPARE(m_servis->isteklerYolu(yol).size(), 1);
        QTest::keyClick(alan, Qt::Key_Return);
        // The signal comes after a failed answer too, so the row count below is read once that
        // answer has been handled.
        QTRY_COMPARE(yuklendi.size(), 2);
        const auto istekler = m_servis->isteklerYolu(yol);
        QCOMPARE(istekler.size(), 2);
        QCOMPARE(istekler.last().form.value("aranan"), QStringLiteral("vi"));
        // A search keeps the range of the first request; one taken anew from the clock would
        // differ.
        QCOMPARE(istekler.last().form.value("tarih1"), istekler.first().form.value("tarih1"));
        QCOMPARE(sayfa.hareketListesi()->topLevelItemCount(), 2);
    }

    // A month's column index is its number: January is 1, December 12. February is missing from
    // the row and must still show 0,00 in column 2. The total is 1 + 2.5 = 3.5.
    void aylikOzet()
    {
        QVariantMap satir { { "NAME", "Çivi" }, { "UNITLINE_NAME", "ADET" }, { "OCAK", 1 }, { "ARALIK", 2.5 },
            { "AY_TOPLAMLARI", 3.5 } };
        m_servis->sonucVer(yol, 1, QVariantList { satir });
        MusteriMalzemeHareketDokumuPage sayfa(cari(), 6);
        QTRY_COMPARE(sayfa.aylikTablo()->rowCount(), 1);
        QCOMPARE(sayfa.aylikTablo()->item(0, 0)->text(), QStringLiteral("Çivi / ADET"));
        QCOMPARE(sayfa.aylikTablo()->item(0, 1)->text(), QStringLiteral("1,00"));
        QCOMPARE(sayfa.aylikTablo()->item(0, 2)->text(), QStringLiteral("0,00"));
        QCOMPARE(sayfa.aylikTablo()->item(0, 12)->text(), QStringLiteral("2,50"));
        QCOMPARE(sayfa.aylikTablo()->item(0, 13)->text(), QStringLiteral("3,50"));
        QVERIFY(sayfa.aylikTablo()->item(0, 13)->font().bold());
    }
};

KAV_TEST(MusteriMalzemeHareketTest)
#include "tst_MusteriMalzemeHareketTest.moc"
