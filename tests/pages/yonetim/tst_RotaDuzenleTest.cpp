/*
 * Exercises the customer route editor at three levels: its state object alone, the page under real
 * mouse clicks, and the route that builds the page. Customers are read from M_CLCARD, while saves
 * go to a fake service that records each request, so a test triggers a save and then reads back
 * the form that arrived. init() builds the environment, service, stored address and rows in that
 * order, and cleanup() clears the shared language, permissions and messages. Saves are coroutines:
 * a test either waits for the task or polls until the request shows up.
 */
#include "BaseRepository.h"
#include "FakeService.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "Ortak.h"
#include "rota_duzenle/RotaDuzenlePage.h"
#include "Static.h"
#include "TestOrtami.h"
#include "V806Rotalar.h"
#include "Yetki.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

// Used both to script the service's answer and to look up the recorded requests, so the two can't
// drift apart.
const QString kaydetYolu = QStringLiteral("/api/Musteri/CariEkleGuncelle");

// ACTIVE is 0 for a customer the search may return; the fixture row with 1 is expected in no
// result. CITY is never edited here, so finding it in a request shows that the whole row was sent.
QVariantMap cari(qint64 ref, const QString &kod, const QString &ad, int aktif = 0)
{
    return { { "LOGICALREF", ref }, { "CODE", kod }, { "DEFINITION_", ad }, { "ACTIVE", aktif }, { "CITY", "İzmir" } };
}

// Joins the visible message's texts with '|', so title and body are checked together: "Bilgi" and
// "İşlem başarılı" give "Bilgi|İşlem başarılı". Empty when no message is showing.
QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

// Keeps the row order, so comparing the result checks the sorting as well as which customers were
// found.
QStringList kodlar(const QList<QVariantMap> &l)
{
    QStringList s;
    for (const QVariantMap &m : l)
        s << m.value("CODE").toString();
    return s;
}

} // namespace

class RotaDuzenleTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // Decodes the customer record inside the i-th save request. Counting starts at 0, so giden(1)
    // is the second save, and i must be below the number of recorded requests.
    QVariantMap giden(int i = 0) const
    {
        return KavJson::parse(m_servis->isteklerYolu(kaydetYolu).at(i).form.value("cari_json").toUtf8()).toMap();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // The code under test takes the service address from storage, so storing the fake's
        // address sends its requests here.
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        // Code 1 is the accepted answer. A test that wants a refusal scripts the same path again
        // before it saves.
        m_servis->sonucVer(kaydetYolu, 1);
        // C2 has an apostrophe to try the quoting in the search, and OB3 matches the same text but
        // is inactive. That leaves three customers for an empty search: C1, C2 and C4.
        BaseRepository("M_CLCARD").bulkInsert({ cari(1, "C1", "Ahmet"), cari(2, "C2", "O'Brien Ltd"),
            cari(3, "OB3", "Pasif O'Brien", 1), cari(4, "C4", "Kemal") });
    }
    void cleanup()
    {
        // genislik() may have switched to English, and the other tests compare with Turkish
        // literals.
        Static::dilDosyasiYukle(QStringLiteral("tr"));
        Yetki::sayfalar().clear();
        // Runs until no message is visible; one left behind would be read by the next test through
        // gorunenSnack().
        while (KwSnackBar *s = KwSnackBar::gorunen()) {
            s->kapat();
            QCoreApplication::processEvents();
        }
        m_servis.reset();
        m_ortam.reset();
    }

    // The injection row must be treated as plain text: if it reached the SQL unescaped, its OR 1=1
    // would return customers instead of an empty list.
    void arama_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("empty") << "" << QStringList { "C1", "C2", "C4" };
        QTest::newRow("quote") << "O'Brien" << QStringList { "C2" };
        QTest::newRow("code") << "C4" << QStringList { "C4" };
        QTest::newRow("inactive never") << "OB3" << QStringList {};
        QTest::newRow("injection") << "' OR 1=1 --" << QStringList {};
    }
    void arama()
    {
        QFETCH(QString, metin);
        QFETCH(QStringList, beklenen);
        RotaDuzenlePageState d;
        d.aranan = metin;
        d.carileriGetir();
        QCOMPARE(kodlar(d.satirlar()), beklenen);
    }

    // ORDDAY is a bit mask in which day n has the value 2^(n-1). Monday is 1 and Wednesday 4, so
    // ticking Wednesday on 1 saves 5, unticking Monday on 5 saves 4, and Sunday alone is 64. A
    // null mask counts as no days.
    void gunSecimi_data()
    {
        QTest::addColumn<QVariant>("orday");
        QTest::addColumn<int>("gun");
        QTest::addColumn<qint64>("kaydedilen");
        QTest::newRow("none, tick Monday") << QVariant() << 1 << qint64(1);
        QTest::newRow("Monday, tick Wednesday") << QVariant(1) << 3 << qint64(5);
        QTest::newRow("Monday and Wednesday, untick Monday") << QVariant(5) << 1 << qint64(4);
        QTest::newRow("tick Sunday") << QVariant(0) << 7 << qint64(64);
    }
    void gunSecimi()
    {
        QFETCH(QVariant, orday);
        QFETCH(int, gun);
        QFETCH(qint64, kaydedilen);
        RotaDuzenlePageState d;
        // With this text the new search returns one of the three active customers, so the final
        // check tells it from an unfiltered reload.
        d.aranan = "Ahmet";
        QVariantMap satir = cari(1, "C1", "Ahmet");
        satir.insert("ORDDAY", orday);
        QSignalSpy degisti(&d, &RotaDuzenlePageState::degisti);
        // The third argument is the set of days ticked before the click, decoded from the same
        // mask as the row. Waiting for the task means that the request, message and new search are
        // done before the checks.
        QCoro::waitFor(d.rotaSec(satir, gun, Ortak::orderDays(orday)));
        QCOMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        QCOMPARE(giden().value("ORDDAY").toLongLong(), kaydedilen);
        QCOMPARE(giden().value("LOGICALREF").toLongLong(), 1);
        QCOMPARE(giden().value("CITY").toString(), QString("İzmir"));
        // each saved tick says it saved
        QCOMPARE(gorunenSnack(), QString("Bilgi|İşlem başarılı"));
        // The rows are searched again with the text of the field.
        QCOMPARE(degisti.size(), 1);
        QCOMPARE(kodlar(d.satirlar()), QStringList { "C1" });
    }

    // The stored interval is in days. Null and 0 read as weekly like 7, 14 is 14 / 7 = 2 weeks,
    // and 28 has its own monthly name instead of "(4)".
    void siklik_data()
    {
        QTest::addColumn<QVariant>("clordfreq");
        QTest::addColumn<QString>("gosterilen");
        QTest::newRow("null") << QVariant() << "Her Hafta";
        QTest::newRow("0") << QVariant(0) << "Her Hafta";
        QTest::newRow("7") << QVariant(7) << "Her Hafta";
        QTest::newRow("14") << QVariant(14) << "(2) Haftada bir";
        QTest::newRow("28") << QVariant(28) << "Ayda bir";
    }
    void siklik()
    {
        QFETCH(QVariant, clordfreq);
        QFETCH(QString, gosterilen);
        QCOMPARE(RotaDuzenlePageState::siklikAdi(clordfreq), gosterilen);
    }

    // Choice n stands for n * 7 days: 1 gives 7 and 4 gives 28. A number past the last choice,
    // such as 5, gives 0.
    void siklikGunleri()
    {
        QCOMPARE(RotaDuzenlePageState::siklikGunu(1), 7);
        QCOMPARE(RotaDuzenlePageState::siklikGunu(4), 28);
        QCOMPARE(RotaDuzenlePageState::siklikGunu(5), 0);
    }

    void siklikDiyalogu_data()
    {
        QTest::addColumn<int>("cevap");
        QTest::addColumn<QVariant>("kaydedilen"); // invalid: nothing sent
        QTest::newRow("monthly") << 4 << QVariant(28);
        QTest::newRow("closed without a pick") << -1 << QVariant();
        // The row holds 0, which is shown as weekly, so picking choice 1 changes nothing and must
        // not send 7.
        QTest::newRow("the choice shown") << 1 << QVariant();
    }
    void siklikDiyalogu()
    {
        QFETCH(int, cevap);
        QFETCH(QVariant, kaydedilen);
        RotaDuzenlePage sayfa;
        KwBetik betik;
        // The scripted pick has to be in place before siklikSor() opens the dialog, or nothing
        // would answer it.
        betik.radyo(cevap);
        QVariantMap satir = cari(1, "C1", "Ahmet");
        satir.insert("CLORDFREQ", 0);
        QCoro::waitFor(sayfa.siklikSor(satir));
        QCOMPARE(m_servis->isteklerYolu(kaydetYolu).size(), kaydedilen.isValid() ? 1 : 0);
        if (kaydedilen.isValid())
            QCOMPARE(giden().value("CLORDFREQ").toLongLong(), kaydedilen.toLongLong());
    }

    // The day boxes and the interval cell are clicked on the screen as a user clicks them.
    void ekrandaTiklama()
    {
        RotaDuzenlePage sayfa;
        sayfa.resize(1800, 800);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        auto *tablo = sayfa.findChild<KwAdvancedTable *>()->tablo();
        QTRY_COMPARE(tablo->model()->rowCount(), 3);
        const QRect gunler = tablo->visualRect(tablo->model()->index(0, 5));
        QVERIFY(gunler.width() > 0);
        QSignalSpy yenilendi(sayfa.durum(), &RotaDuzenlePageState::degisti);
        // 14 pixels in from the cell's left edge hits the first day's box, which the saved mask of
        // 1 confirms as Monday.
        QTest::mouseClick(tablo->viewport(), Qt::LeftButton, {}, QPoint(gunler.left() + 14, gunler.center().y()));
        QTRY_COMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        QTRY_COMPARE(yenilendi.size(), 1); // saved and searched again
        QCOMPARE(giden().value("LOGICALREF").toLongLong(), 1);
        QCOMPARE(giden().value("ORDDAY").toLongLong(), 1);

        KwBetik betik;
        betik.radyo(4);
        // The save made the page search again, so the rows must be back before a cell's rectangle
        // is read from the model.
        QTRY_COMPARE(tablo->model()->rowCount(), 3);
        const QRect siklik = tablo->visualRect(tablo->model()->index(0, 6));
        QTest::mouseClick(tablo->viewport(), Qt::LeftButton, {}, siklik.center());
        QTRY_COMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 2);
        QCOMPARE(giden(1).value("LOGICALREF").toLongLong(), 1);
        QCOMPARE(betik.sorulanlar, QStringList { "showRadioAlert: Periyod" });
        QCOMPARE(giden(1).value("CLORDFREQ").toLongLong(), 28);
    }

    // Every column and every day's name is in view from 1200 pixels on, in both languages.
    void genislik_data()
    {
        QTest::addColumn<QString>("dilKodu");
        QTest::addColumn<int>("genislik");
        for (const char *d : { "tr", "en" })
            for (int g : { 1200, 1280, 1600 })
                QTest::newRow(qPrintable(QString("%1 %2").arg(d).arg(g))) << QString(d) << g;
    }
    void genislik()
    {
        QFETCH(QString, dilKodu);
        QFETCH(int, genislik);
        // The language has to be loaded before the page is built, so that its texts are measured
        // in that language.
        QVERIFY(Static::dilDosyasiYukle(dilKodu));
        BaseRepository("M_CLCARD").bulkInsert(
            { cari(5, "120.01.001", "Yıldız Market Gıda San. ve Tic. Ltd. Şti.") });
        RotaDuzenlePage sayfa;
        sayfa.resize(genislik, 800);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        KwAdvancedTable *grid = sayfa.tablo();
        QTRY_COMPARE(grid->tablo()->model()->rowCount(), 4);
        // Lets pending layout events run, so the widths below are the settled ones.
        QCoreApplication::processEvents();
        // the columns share the grid's width: none lies beyond its right edge
        QVERIFY2(grid->tablo()->horizontalHeader()->length() <= grid->tablo()->width(),
            qPrintable(QString("%1 > %2").arg(grid->tablo()->horizontalHeader()->length()).arg(grid->tablo()->width())));
        const KwCells &sutunlar = grid->model()->sutunlar();
        QVERIFY(sutunlar.first()->computedWidth >= 200); // the customer's code and name
        // the day tiles as drawn in their cell: each name whole, each box inside the cell
        const KwCellPtr gunler = sutunlar.at(5);
        // The cell is built apart from the grid and belongs to the test. It is shown without
        // appearing on screen, so its layout runs and the children get real sizes.
        std::unique_ptr<QWidget> hucre(gunler->cellBuilder(cari(5, "120.01.001", "Yıldız")));
        hucre->setAttribute(Qt::WA_DontShowOnScreen);
        hucre->resize(int(gunler->computedWidth) - 16, 40);
        hucre->show();
        const QList<QLabel *> adlar = hucre->findChildren<QLabel *>("gunAdi");
        QCOMPARE(adlar.size(), 7);
        for (QLabel *ad : adlar)
            QVERIFY2(ad->width() >= ad->fontMetrics().horizontalAdvance(ad->text()), qPrintable(ad->text()));
        for (int gun = 1; gun <= 7; ++gun) {
            auto *kutu = hucre->findChild<QCheckBox *>(QString("gun%1").arg(gun));
            QVERIFY(kutu);
            // A box may sit inside nested widgets, so its corner is mapped to the cell's
            // coordinates before the comparison.
            QVERIFY(hucre->rect().contains(QRect(kutu->mapTo(hucre.get(), QPoint(0, 0)), kutu->size())));
        }
        QCOMPARE(adlar.last()->text(), Static::getLangData("pazar"));
    }

    void reddedilenKayitBildirilir()
    {
        m_servis->sonucVer(kaydetYolu, 2, QVariant(), "hata");
        RotaDuzenlePageState d;
        QCoro::waitFor(d.rotaSikligiDegistir(cari(1, "C1", "Ahmet"), 14));
        QCOMPARE(giden().value("CLORDFREQ").toLongLong(), 14);
        // the service's reason and that nothing was saved, in the one message
        QCOMPARE(gorunenSnack(), QString("Uyarı|hata\nHiçbir şey kaydedilmedi."));
        QCOMPARE(KwSnackBar::gorunen()->sureMs(), 4000);
        QCOMPARE(kodlar(d.satirlar()), (QStringList { "C1", "C2", "C4" }));
    }

    // A user whose route-editing page is closed saves nothing, however the page was reached.
    void yetkisizKaydetmez()
    {
        // The permission list is shared by the whole program. The same call is repeated below with
        // access granted, which proves that the permission, and not the data, stopped the first
        // one.
        Yetki::sayfalar() = { QVariantMap { { "PAGE_COMPONENT", "RotaYonetimiPage" }, { "C_ACCESS", false } } };
        RotaDuzenlePageState d;
        QCoro::waitFor(d.rotaSec(cari(1, "C1", "Ahmet"), 1, Ortak::orderDays(QVariant())));
        QCOMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 0);
        QCOMPARE(gorunenSnack(), QString("Uyarı|Yetkiniz Bulunmamaktadır. Yöneticiniz ile iletişime geçiniz."));
        Yetki::sayfalar() = { QVariantMap { { "PAGE_COMPONENT", "RotaYonetimiPage" }, { "C_ACCESS", true } } };
        QCoro::waitFor(d.rotaSec(cari(1, "C1", "Ahmet"), 1, Ortak::orderDays(QVariant())));
        QCOMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
    }

    void kayitSirasindaKapanir()
    {
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        m_servis->yavasGecikmeMs = 300;
        auto *sayfa = new RotaDuzenlePage;
        // The task is deliberately not awaited: the page is deleted after the request arrived but
        // before the answer, which is held for 300 ms. The 600 ms wait then lets the late answer
        // come, and it must neither touch the deleted page nor show a message.
        sayfa->durum()->rotaSikligiDegistir(cari(1, "C1", "Ahmet"), 14);
        QTRY_COMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        delete sayfa;
        QTest::qWait(600);
        QVERIFY(!KwSnackBar::gorunen());
    }

    void rotaHazir()
    {
        std::unique_ptr<QWidget> w(V806Rotalar::sayfaYap("/RotaYonetimiPage"));
        auto *sayfa = qobject_cast<RotaDuzenlePage *>(w.get());
        QVERIFY(sayfa);
        // Read without waiting, so the rows must already be loaded when the route hands over the
        // page.
        QCOMPARE(sayfa->durum()->satirlar().size(), 3);
    }
};

KAV_TEST(RotaDuzenleTest)
#include "tst_RotaDuzenleTest.moc"
