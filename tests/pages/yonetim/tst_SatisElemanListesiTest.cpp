/*
 * Checks the salesperson list page against rows put into M_SLSMAN: how many cards it builds, what
 * a tapped card hands back to the page's opener, and what an empty table shows. The rows are read
 * while the page is constructed, so both the table and the LIST_AMOUNT setting must be ready
 * before that.
 */
#include "BaseRepository.h"
#include "KavTestRegistry.h"
#include "KwNavigator.h"
#include "KwTiklanabilir.h"
#include "satis_elemanlari/SatisElemanListesiPage.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>

class SatisElemanListesiTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_ortam = std::make_unique<TestOrtami>(); }
    void cleanup()
    {
        // The setting is shared by the whole program and would limit the lists of later tests.
        Static::ayarlarJson().remove("LIST_AMOUNT");
        m_ortam.reset();
    }

    void yalnizIlkSayfa()
    {
        QList<QVariantMap> satirlar;
        for (int i = 1; i <= 150; ++i)
            satirlar << QVariantMap { { "LOGICALREF", i }, { "CODE", QString("S%1").arg(i) },
                { "DEFINITION_", QString("Satıcı %1").arg(i) } };
        BaseRepository("M_SLSMAN").bulkInsert(satirlar);
        // With 150 rows and a limit of 100, the page must build 100 cards, starting from the first
        // row.
        Static::ayarlarJson().insert("LIST_AMOUNT", 100);
        SatisElemanListesiPage sayfa;
        QCOMPARE(sayfa.findChildren<KwTiklanabilir *>("satisElemaniKarti").size(), 100);
        QCOMPARE(sayfa.findChildren<QLabel *>("DEFINITION_").first()->text(), QString("Satıcı 1"));
    }

    void dokunulanSatirDoner()
    {
        BaseRepository("M_SLSMAN").bulkInsert({ { { "LOGICALREF", 4 }, { "CODE", "S4" }, { "DEFINITION_", "Ayşe" } },
            { { "LOGICALREF", 9 }, { "CODE", "S9" }, { "DEFINITION_", "Veli" } } });
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto *sayfa = qobject_cast<SatisElemanListesiPage *>(SayfaKayitlari::yap("SatisElemanListesiPage"));
        QVERIFY(sayfa);
        // The task is kept instead of awaited here, because it finishes when a card is tapped.
        // Card 1 is the second row, so the result must carry LOGICALREF 9.
        auto gorev = nav.push(sayfa);
        QTest::mouseClick(sayfa->findChildren<KwTiklanabilir *>("satisElemaniKarti").at(1), Qt::LeftButton);
        const QVariant sonuc = QCoro::waitFor(gorev);
        QCOMPARE(sonuc.toMap().value("LOGICALREF").toLongLong(), 9);
        QCOMPARE(sonuc.toMap().value("CODE").toString(), QString("S9"));
    }

    void bosTablo()
    {
        SatisElemanListesiPage sayfa;
        QVERIFY(sayfa.findChildren<KwTiklanabilir *>("satisElemaniKarti").isEmpty());
        auto *durum = sayfa.findChild<QLabel *>("listeDurumu");
        QVERIFY(durum);
        QCOMPARE(durum->text(), QString("Kayıt bulunamadı"));
    }
};

KAV_TEST(SatisElemanListesiTest)
#include "tst_SatisElemanListesiTest.moc"
