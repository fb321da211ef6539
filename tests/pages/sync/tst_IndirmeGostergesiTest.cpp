/*
 * Runs module downloads against a fake service and compares what the sync page, the home page and
 * the local tables show at each stage. init() gives each test a fresh environment and service and
 * stores that service's address; a test then sets its answers, builds the pages and taps a menu
 * entry through itemClick(). To catch the state in between, it delays the answer or holds a
 * KilitTutucu, which keeps the writes waiting. The shared IndirmeIlerlemesi::ortak() is polled to
 * learn that a download has ended or failed.
 */
#include "AnasayfaPage.h"
#include "ArtimliIndirme.h"
#include "BllMiktarBirimDetay.h"
#include "BllTupGazKullanim.h"
#include "BllTupKimlikKarti.h"
#include "FakeService.h"
#include "IndirmeIlerlemesi.h"
#include "KilitTutucu.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwTestYardimcisi.h"
#include "Static.h"
#include "Sync.h"
#include "SyncPage.h"
#include "SyncPageBack.h"
#include "TestOrtami.h"
#include "Yetki.h"

#include <QJsonDocument>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <memory>

// A download started from the sync page shows its module's rows and bar there and the
// home page says that a download runs, while the screens stay free; both clear when it
// ends, and a failed one says so.
namespace {

// More than twice satirGrubu, so a download that stored only its first one or two groups would
// miss the final row count.
constexpr int cokSatir = ArtimliIndirme::satirGrubu * 2 + 500;
const QString birimYolu = QStringLiteral("/api/Tanimlamalar/MiktarBirimDetaylari");

// birimler(3) gives the rows 1/B1, 2/B2 and 3/B3; the references are distinct, so the stored count
// can be compared with adet.
QVariantList birimler(int adet)
{
    QVariantList l;
    for (int i = 1; i <= adet; ++i)
        l << QVariantMap { { QStringLiteral("LOGICALREF"), i }, { QStringLiteral("CODE"), QStringLiteral("B%1").arg(i) } };
    return l;
}

} // namespace

class IndirmeGostergesiTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestOrtami> m_ortam;
    // Declared after m_ortam so that it is destroyed first, the same order cleanup() uses.
    std::unique_ptr<FakeService> m_servis;

    // Walks the page's own menu, so a tap carries the full entry a tile would have; an ID the menu
    // lacks gives an empty map.
    static QVariantMap girdi(SyncPage &sayfa, const QString &kod)
    {
        for (const QVariant &v : sayfa.back().menuListesi())
            if (v.toMap().value(QStringLiteral("ID")) == kod)
                return v.toMap();
        return {};
    }

    static QVariantMap birimGirdisi(SyncPage &sayfa) { return girdi(sayfa, QStringLiteral("birim")); }

    static QString birimAdi() { return Static::getLangData(QStringLiteral("birimler")); }

private Q_SLOTS:
    // Loaded once, before the first test: the expected texts are built from this language data.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        // This flag and the two settings below are reached through global accessors, so an earlier
        // test's values could otherwise carry over.
        otomatikGonderimDevamEdiyor() = false;
        Yetki::sayfalar().clear();
        Static::ayarlarJson().insert(QStringLiteral("OTO_SYNC"), false);
    }

    void cleanup()
    {
        // Runs after a failed check too, which returns early from its test: a dialog still open is
        // rejected while the service and the environment exist.
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        m_servis.reset();
        m_ortam.reset();
    }

    // Held while the service has not answered (nothing received, a moving bar), or with
    // the answer read and the writes waiting (every row received, none written).
    void suruyorIkenGosterilir_data()
    {
        QTest::addColumn<bool>("yazmaBekler");
        QTest::addColumn<qint64>("alinan");
        // QProgressBar draws a busy bar when minimum and maximum are both 0, so 0 means no known
        // total and 100 a measured scale.
        QTest::addColumn<int>("cubukSonu");
        QTest::newRow("service holds the answer") << false << qint64(0) << 0;
        QTest::newRow("writes wait for the lock") << true << qint64(cokSatir) << 100;
    }

    void suruyorIkenGosterilir()
    {
        QFETCH(bool, yazmaBekler);
        QFETCH(qint64, alinan);
        QFETCH(int, cubukSonu);
        const FakeService::Cevap cevap = FakeService::json(
            QJsonDocument::fromVariant(QVariantMap { { QStringLiteral("Sonuc"), 1 },
                                           { QStringLiteral("SonucJSON"), birimler(cokSatir) } })
                .toJson(QJsonDocument::Compact));
        m_servis->isleyici(birimYolu, [cevap, yazmaBekler](const FakeService::Istek &) {
            FakeService::Cevap c = cevap;
            // 3000 ms leaves time for the checks made during the download and still ends within
            // the five seconds QTRY_VERIFY waits by default.
            if (!yazmaBekler)
                c.gecikmeMs = 3000;
            return c;
        });

        AnasayfaPage ana;
        SyncPage sayfa;
        sayfa.show();
        ana.show();
        // taken once the pages are built: the screens' thread writes nothing from here on
        std::unique_ptr<KilitTutucu> kilit;
        if (yazmaBekler)
            kilit = std::make_unique<KilitTutucu>();
        sayfa.itemClick(birimGirdisi(sayfa));

        const QString metinAdi = QStringLiteral("indirmeMetni_birim");
        QTRY_VERIFY(sayfa.findChild<QLabel *>(metinAdi));
        // The pattern takes received rows, then written rows: "0" and "0" while the answer is
        // held, cokSatir and "0" while the writes wait.
        const QString beklenen = birimAdi() + QStringLiteral(": ")
            + Static::getLangData(QStringLiteral("indirme_satirlari"))
                  .arg(QString::number(alinan), QString::number(0));
        QTRY_COMPARE(sayfa.findChild<QLabel *>(metinAdi)->text(), beklenen);
        auto *cubuk = sayfa.findChild<QProgressBar *>(QStringLiteral("indirmeCubugu_birim"));
        QVERIFY(cubuk);
        QVERIFY(cubuk->isVisible());
        QCOMPARE(cubuk->maximum(), cubukSonu);
        // Only the bar with a range has a position to check; it stays at 0 because no row is
        // written yet, although all are received.
        if (cubukSonu)
            QCOMPARE(cubuk->value(), 0);
        auto *gosterge = ana.findChild<QLabel *>(QStringLiteral("indirmeSuruyor"));
        QVERIFY(gosterge->isVisible());
        QCOMPARE(gosterge->text(), Static::getLangData(QStringLiteral("indirme_suruyor")) + QStringLiteral(": ") + birimAdi());

        // Without this the waiting writes could not finish and the next check would time out; in
        // the delayed-answer case no lock was taken.
        if (kilit)
            kilit->birak();
        QTRY_VERIFY(!IndirmeIlerlemesi::ortak().suruyor());
        QTRY_VERIFY(!sayfa.findChild<QLabel *>(metinAdi));
        // The container stays in the page and is only hidden, whereas the module's label is
        // removed from it.
        QVERIFY(!sayfa.findChild<QWidget *>(QStringLiteral("indirmeIlerlemesi"))->isVisible());
        QTRY_VERIFY(!gosterge->isVisible());
        QCOMPARE(BllMiktarBirimDetay().getAll({}, std::nullopt, false).size(), cokSatir);
    }

    // A download that fails keeps the stored rows and says so on the sync page; the home
    // page no longer shows a download running.
    void basarisizIndirmeSoylenir_data()
    {
        // kod is used only when bozuk is false; the cut-off body carries its own Sonuc of 1, so it
        // fails on parsing and not on the result code.
        QTest::addColumn<int>("kod");
        QTest::addColumn<bool>("bozuk");
        QTest::newRow("refused") << 99 << false;
        QTest::newRow("body is no JSON") << 1 << true;
    }

    void basarisizIndirmeSoylenir()
    {
        QFETCH(int, kod);
        QFETCH(bool, bozuk);
        // One row is stored up front and the refused answer offers three, so a later count of 1
        // shows that nothing was added and the old row was not cleared.
        BllMiktarBirimDetay().bulkInsert({ birimler(1).first().toMap() });
        if (bozuk)
            m_servis->isleyici(birimYolu, [](const FakeService::Istek &) { return FakeService::json("{\"Sonuc\":1,"); });
        else
            m_servis->sonucVer(birimYolu, kod, birimler(3));

        AnasayfaPage ana;
        SyncPage sayfa;
        sayfa.show();
        ana.show();
        sayfa.itemClick(birimGirdisi(sayfa));
        QTRY_VERIFY(m_servis->isteklerYolu(birimYolu).size() == 1);
        QTRY_VERIFY(IndirmeIlerlemesi::ortak().basarisizlar().contains(QStringLiteral("birim")));

        auto *metin = sayfa.findChild<QLabel *>(QStringLiteral("indirmeMetni_birim"));
        QVERIFY(metin);
        QVERIFY(metin->isVisible());
        QCOMPARE(metin->text(), birimAdi() + QStringLiteral(": ") + Static::getLangData(QStringLiteral("indirme_basarisiz")));
        // After a failure the bar still exists but is hidden, while the label stays to carry the
        // message.
        QVERIFY(!sayfa.findChild<QProgressBar *>(QStringLiteral("indirmeCubugu_birim"))->isVisible());
        QVERIFY(!ana.findChild<QLabel *>(QStringLiteral("indirmeSuruyor"))->isVisible());
        QCOMPARE(BllMiktarBirimDetay().getAll({}, std::nullopt, false).size(), 1);

        // the next whole download clears it
        m_servis->sonucVer(birimYolu, 1, birimler(3));
        sayfa.itemClick(birimGirdisi(sayfa));
        // The answer repeats reference 1, which is already stored, so the count must reach 3 and
        // not 4.
        QTRY_COMPARE(BllMiktarBirimDetay().getAll({}, std::nullopt, false).size(), 3);
        QTRY_VERIFY(!sayfa.findChild<QLabel *>(QStringLiteral("indirmeMetni_birim")));
    }

    // The cylinder card and gas-usage downloads read their answers beside the screens and
    // wait for the writer lock on a worker: both show every row received and none written
    // while the screens' thread goes on; the page closed meanwhile, both tables are still
    // written and acknowledged.
    void tupIndirmeleriArkadaYazilir()
    {
        QVariantList kartlar, gazlar;
        for (int i = 1; i <= cokSatir; ++i) {
            kartlar << QVariantMap { { QStringLiteral("SERI_NO"), QStringLiteral("S%1").arg(i) }, { QStringLiteral("ID"), i } };
            gazlar << QVariantMap { { QStringLiteral("ID"), i }, { QStringLiteral("TUP_STOK_ID"), i } };
        }
        const QString kartOnay = QStringLiteral("/api/TupKimlikKarti/TkkTbxOperations");
        const QString gazOnay = QStringLiteral("/api/TupKimlikKarti/TupGazKullanimTbxOperations");
        m_servis->sonucVer(QStringLiteral("/api/TupKimlikKarti/TupKimlikKartlari"), 1,
            QVariantMap { { QStringLiteral("SP_TKK_LIST_NON_INTEGRATION"), kartlar } });
        m_servis->sonucVer(QStringLiteral("/api/TupKimlikKarti/TupGazKullanim"), 1,
            QVariantMap { { QStringLiteral("SP_TGK_LIST_NON_INTEGRATION"), gazlar } });
        m_servis->sonucVer(kartOnay, 1);
        m_servis->sonucVer(gazOnay, 1);

        AnasayfaPage ana;
        auto sayfa = std::make_unique<SyncPage>();
        sayfa->show();
        ana.show();
        auto kilit = std::make_unique<KilitTutucu>();
        // One menu entry starts both downloads: this single tap makes the card label and the
        // gas-usage label appear.
        sayfa->itemClick(girdi(*sayfa, QStringLiteral("tupKimlikKarti")));

        const QString bekleyen = Static::getLangData(QStringLiteral("indirme_satirlari"))
                                     .arg(QString::number(cokSatir), QString::number(0));
        for (const auto &[kod, ad] : { std::pair { QStringLiteral("tupKimlikKarti"), QStringLiteral("tup_kimlik_kartlari") },
                 std::pair { QStringLiteral("tupGazKullanim"), QStringLiteral("Gaz Kullanım") } }) {
            const QString metinAdi = QStringLiteral("indirmeMetni_") + kod;
            QTRY_VERIFY(sayfa->findChild<QLabel *>(metinAdi));
            QTRY_COMPARE(sayfa->findChild<QLabel *>(metinAdi)->text(),
                Static::getLangData(ad) + QStringLiteral(": ") + bekleyen);
            QVERIFY(sayfa->findChild<QProgressBar *>(QStringLiteral("indirmeCubugu_") + kod)->isVisible());
        }
        QVERIFY(ana.findChild<QLabel *>(QStringLiteral("indirmeSuruyor"))->isVisible());
        // Both tables can be read while the lock is held; 0 rows here agrees with the written
        // count on the labels.
        QCOMPARE(BllTupKimlikKarti().getAll({}, std::nullopt, false).size(), 0);
        QCOMPARE(BllTupGazKullanim().getAll({}, std::nullopt, false).size(), 0);

        // The page goes before the lock is released, so the writes take place with no page alive
        // and cannot depend on its widgets.
        sayfa.reset();
        kilit->birak();
        QTRY_VERIFY(!IndirmeIlerlemesi::ortak().suruyor());
        // suruyor() turning false also follows a failed download, so the empty failure list is
        // needed to show that both succeeded.
        QVERIFY(IndirmeIlerlemesi::ortak().basarisizlar().isEmpty());
        QCOMPARE(BllTupKimlikKarti().getAll({}, std::nullopt, false).size(), cokSatir);
        QCOMPARE(BllTupGazKullanim().getAll({}, std::nullopt, false).size(), cokSatir);
        // Polled, because an acknowledgement may reach the service after the download is marked as
        // ended; one request per table is expected.
        QTRY_COMPARE(m_servis->isteklerYolu(kartOnay).size(), 1);
        QTRY_COMPARE(m_servis->isteklerYolu(gazOnay).size(), 1);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included after it.
KAV_TEST(IndirmeGostergesiTest)
#include "tst_IndirmeGostergesiTest.moc"
