/*
 * Tests a searchable list page inside a modal dialog against a fake HTTP service. Each test sets
 * the fake's answer for one path, opens the page through KwDialogs, waits for the request or rows,
 * and then reads the awaited modal result. The answer must be in place before the page is shown,
 * because the first query goes out without user input. The environment and service are rebuilt
 * around every test, so recorded requests start from zero.
 */
#include "FakeService.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwDialogs.h"
#include "KwSearchBar.h"
#include "TestOrtami.h"
#include "musteri_liste/MusteriListeGrupSirketleriPage.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <memory>

namespace {
const QString yol = QStringLiteral("/api/Musteri/GrupSirketleri");
}

class MusteriListeGrupSirketleriTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // Collects the "aranan" form value of each recorded request in order, so a test can check both
    // how many searches ran and what they asked.
    QStringList arananlar() const
    {
        QStringList l;
        for (const auto &i : m_servis->isteklerYolu(yol))
            l << i.form.value("aranan");
        return l;
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // Registers the fake's address before a test builds its page, so the page's requests reach
        // this service.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
    }

    void cleanup()
    {
        m_servis.reset();
        m_ortam.reset();
    }

    void aramaYenidenSorarVeSecilenGeriVerilir()
    {
        m_servis->isleyici(yol, [](const FakeService::Istek &i) {
            IslemSonucu s;
            s.Sonuc = 1;
            QVariantList satirlar { QVariantMap { { "CODE", "G1" }, { "DEFINITION_", "GRUP BİR" } } };
            // An empty search yields G1 and G2, while "GRUP" yields G1 alone, so the row count
            // dropping from 2 to 1 shows the second reply was applied.
            if (i.form.value("aranan").isEmpty())
                satirlar << QVariantMap { { "CODE", "G2" }, { "DEFINITION_", "GRUP İKİ" } };
            s.SonucJSON = satirlar;
            return FakeService::sonuc(s);
        });
        KwDialogs dialogs;
        auto *sayfa = new MusteriListeGrupSirketleriPage;
        QAbstractItemModelTester tester(sayfa->liste()->model());
        auto gorev = dialogs.showPageInModal(nullptr, sayfa);
        QTRY_COMPARE(sayfa->satirlar().size(), 2);
        QCOMPARE(arananlar(), QStringList { "" });
        QCOMPARE(sayfa->liste()->model()->index(1, 0).data().toString(), QString("GRUP İKİ\nG2"));
        QLineEdit *alan = sayfa->findChild<KwSearchBar *>()->alan();
        alan->insert("GRUP");
        QTest::keyClick(alan, Qt::Key_Return);
        QTRY_COMPARE(sayfa->satirlar().size(), 1);
        // The extra parentheses keep the macro from splitting the list at its comma.
        QCOMPARE(arananlar(), (QStringList { "", "GRUP" }));
        sayfa->satirTiklandi(0);
        QCOMPARE(QCoro::waitFor(gorev).toMap().value("CODE").toString(), QString("G1"));
    }

    void listesizCevapBosBirakir_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("json");
        QTest::newRow("bos liste") << 1 << QVariant(QVariantList {});
        QTest::newRow("hata") << 99 << QVariant("bağlantı hatası");
    }

    void listesizCevapBosBirakir()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, json);
        m_servis->sonucVer(yol, kod, json);
        KwDialogs dialogs;
        auto *sayfa = new MusteriListeGrupSirketleriPage;
        auto gorev = dialogs.showPageInModal(nullptr, sayfa);
        QTRY_COMPARE(m_servis->isteklerYolu(yol).size(), 1);
        // The request is counted before the page has necessarily handled the reply, so this gives
        // the event loop time; otherwise zero rows could pass too early.
        QTest::qWait(50);
        QCOMPARE(sayfa->liste()->model()->rowCount(), 0);
        QTest::keyClick(sayfa->liste(), Qt::Key_Escape);
        // Escape ends the modal with an invalid QVariant, unlike a row click, which returns the
        // row's map.
        QVERIFY(!QCoro::waitFor(gorev).isValid());
    }
};

KAV_TEST(MusteriListeGrupSirketleriTest)
#include "tst_MusteriListeGrupSirketleriTest.moc"
