/*
 * Runs the currency page and its state object against a fake HTTP service and the currency list
 * that Static holds for the whole process. init builds a new environment and service and fills the
 * list with five entries, and cleanup takes it all down, so row positions are fixed: 0 and 4 are
 * built-in entries with ID -1, 1 is USD, 2 is EUR and 3 is XYZ with ID 0. The tests change a flag
 * through the state, a cell or a mouse click, press the save button where a save is wanted, and
 * read the outcome from the recorded requests, the snack bar, the error log and the navigation
 * depth. A save is one request carrying the rows, followed by one download of the list.
 */
#include "doviz_yonetimi/DovizYonetimiPage.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "KwAdvancedTable.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "Static.h"
#include "TestOrtami.h"
#include "V806Rotalar.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

namespace {

const QString kaydetYolu = QStringLiteral("/api/Tanimlamalar/DovizCinsleriKaydet");
const QString indirYolu = QStringLiteral("/api/tanimlamalar/DovizCinsleri");

// An invalid simge leaves the DovizSimge key out of the map, which is a different input from a key
// that holds null; simgeYoksaKod passes both. 32.5 and 32.75 are exact in binary, so they still
// compare equal after the trip through JSON.
QVariantMap doviz(qint64 id, const QString &kod, const QVariant &simge, int aktif = 1)
{
    QVariantMap m { { "ID", id }, { "DovizKodu", kod }, { "DovizAdi", QString(kod + " adı") }, { "Aktif", aktif },
        { "EfektifAlis", 32.5 }, { "EfektifSatis", 32.75 } };
    if (simge.isValid())
        m.insert("DovizSimge", simge);
    return m;
}

// Joins the texts of the visible bar with '|', so title and message are compared as one string
// such as "Bilgi|...". With no bar showing the result is empty.
QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

} // namespace

class DovizYonetimiTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        // The service has to exist before its address is stored, because the address is asked from
        // the running instance and belongs to this test alone.
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage().storageServisBilgisiEkle({ { QStringLiteral("Adres"), m_servis->adres() } });
        Static::baglantiDurumuNotifier().setValue(true);
        // The IDs matter here: kayit expects 3 and 5 to be sent, so the two entries with -1 and
        // the one with 0 must drop out of a save.
        Static::dovizListesi() = { QVariantMap { { "ID", -1 }, { "DovizAdi", "Yerel Para Birimi" }, { "Aktif", 1 } },
            doviz(3, "USD", "$"), doviz(5, "EUR", QVariant()), doviz(0, "XYZ", "x"),
            QVariantMap { { "ID", -1 }, { "DovizAdi", "Raporlama Dövizi" } } };
        // The download succeeds with an empty list. Rows still present after a save therefore come
        // from the page's own copy and not from the answer.
        m_servis->sonucVer(indirYolu, 1, QVariantList {});
    }
    void cleanup()
    {
        // Runs until no bar is left, handling events after each close, so that a message from one
        // test is not read by the next.
        while (KwSnackBar *s = KwSnackBar::gorunen()) {
            s->kapat();
            QCoreApplication::processEvents();
        }
        // The list outlives this class, so its entries are removed before other tests in the same
        // process run.
        Static::dovizListesi().clear();
        m_servis.reset();
        m_ortam.reset();
    }

    // Needs no page: the state supplies the columns, and their cell builders are called directly
    // with a row. Column 0 builds the tick box and column 1 the symbol.
    void tikKaldirmaKirmiziYaparGondermez()
    {
        DovizYonetimiPageState d;
        QCOMPARE(d.satirlar().size(), 5);
        const KwCells s = d.sutunlar();
        QCOMPARE(s.at(1)->header, QString("Simge"));
        std::unique_ptr<QWidget> simge(s.at(1)->cellBuilder(d.satirlar().at(1)));
        QCOMPARE(qobject_cast<QLabel *>(simge.get())->text(), QString("$"));
        QCOMPARE(simge->property("renk").value<QColor>(), Static::renkGetir());
        std::unique_ptr<QWidget> kutu(s.at(0)->cellBuilder(d.satirlar().at(1)));
        QVERIFY(qobject_cast<QCheckBox *>(kutu.get())->isChecked());
        qobject_cast<QCheckBox *>(kutu.get())->setChecked(false);
        QCOMPARE(d.satirlar().at(1).value("Aktif").toInt(), 0);
        // A second symbol cell is built from the row as it is now; the first was built while the
        // flag was still 1 and serves as the normal colour.
        std::unique_ptr<QWidget> kirmizi(s.at(1)->cellBuilder(d.satirlar().at(1)));
        QCOMPARE(kirmizi->property("renk").value<QColor>(), QColor(Qt::red));
        // The process-wide list changes only through the download after a save.
        QCOMPARE(Static::dovizListesi().at(1).toMap().value("Aktif").toInt(), 1);
        // Keeps the event loop running for 30 ms, so a request set off by the tick would have time
        // to show up before the list is checked.
        QTest::qWait(30);
        QVERIFY(m_servis->istekler.isEmpty());
    }

    // The box is clicked on the screen as a user clicks it, not through its builder.
    void ekrandaKutuyaTiklama()
    {
        DovizYonetimiPage sayfa;
        sayfa.resize(1200, 800);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        auto *tablo = sayfa.findChild<KwAdvancedTable *>()->tablo();
        QVERIFY(sayfa.durum()->satirlar().at(1).value("Aktif").toInt() == 1);
        // Row 1, column 0 is the USD box. The page has to be exposed first, since the rectangle
        // comes from the laid out table; the height check stops the test if the cell has no area
        // to click.
        const QRect kutu = tablo->visualRect(tablo->model()->index(1, 0));
        QVERIFY(kutu.height() > 0);
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the table itself. The point is 14 pixels in from the cell's left edge, at half its
        // height.
        QTest::mouseClick(tablo->viewport(), Qt::LeftButton, {}, QPoint(kutu.left() + 14, kutu.center().y()));
        QTRY_COMPARE(sayfa.durum()->satirlar().at(1).value("Aktif").toInt(), 0);
        QCOMPARE(sayfa.durum()->satirlar().at(2).value("Aktif").toInt(), 1);
    }

    // A missing symbol and a null one both fall back to the currency code; a symbol that is
    // present wins over it.
    void simgeYoksaKod()
    {
        QCOMPARE(DovizYonetimiPageState::simge(doviz(5, "EUR", QVariant())), QString("EUR"));
        QCOMPARE(DovizYonetimiPageState::simge(doviz(5, "EUR", QVariant::fromValue(nullptr))), QString("EUR"));
        QCOMPARE(DovizYonetimiPageState::simge(doviz(5, "EUR", "€")), QString("€"));
    }

    void kayit_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("snack");
        QTest::newRow("taken") << 1 << "" << "Bilgi|İşlem başarıyla gerçekleştirildi!";
        QTest::newRow("refused") << 2 << "Kur tablosu kilitli"
                                 << "Uyarı|İşlem sırasında hata oluştu.\nKur tablosu kilitli\nHiçbir şey kaydedilmedi.";
    }
    // A refusal is one snack bar with the service's reason, and goes into the error log.
    void kayit()
    {
        QFETCH(int, kod);
        QFETCH(QString, mesaj);
        QFETCH(QString, snack);
        m_servis->sonucVer(kaydetYolu, kod, QVariant(), mesaj);
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        // Counted before the save, because the check is on the difference: a refusal adds exactly
        // one file, a success none.
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        DovizYonetimiPage sayfa;
        // The built-in entries are ticked here too, yet never sent.
        sayfa.durum()->aktifDegistir(sayfa.durum()->satirlar().first(), false);
        // EUR is cleared and must still be sent, with Aktif 0. Of the five rows two arrive, USD at
        // 0 and EUR at 1.
        sayfa.durum()->aktifDegistir(sayfa.durum()->satirlar().at(2), false);
        sayfa.findChild<QPushButton *>("kaydetButonu")->click();
        QTRY_COMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        const QVariantList giden = KavJson::parse(m_servis->isteklerYolu(kaydetYolu).first().form.value("dovizler").toUtf8()).toList();
        QCOMPARE(giden.size(), 2);
        QCOMPARE(giden.at(0).toMap().value("ID").toLongLong(), 3);
        QCOMPARE(giden.at(1).toMap().value("ID").toLongLong(), 5);
        QCOMPARE(giden.at(1).toMap().value("Aktif").toInt(), 0);
        QCOMPARE(giden.at(0).toMap().value("EfektifSatis").toDouble(), 32.75);
        // The download follows a refused save as well as an accepted one. It is counted again
        // after 50 ms, since the polling check passes at the first match and would miss a second
        // download.
        QTRY_COMPARE(m_servis->isteklerYolu(indirYolu).size(), 1);
        QCOMPARE(m_servis->isteklerYolu(indirYolu).first().method, QByteArray("GET"));
        QTest::qWait(50);
        QCOMPARE(m_servis->isteklerYolu(indirYolu).size(), 1);
        QCOMPARE(gorunenSnack(), snack);
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + (kod == 1 ? 0 : 1));
        // The grid keeps the edits either way.
        QCOMPARE(sayfa.durum()->satirlar().at(2).value("Aktif").toInt(), 0);
    }

    // Save pressed twice while the first request is held: one request goes.
    void ikinciBasisTekKayit()
    {
        m_servis->sonucVer(kaydetYolu, 1);
        // The answer is held for 300 ms, so the second click falls while the first save is still
        // open.
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        m_servis->yavasGecikmeMs = 300;
        DovizYonetimiPage sayfa;
        auto *buton = sayfa.findChild<QPushButton *>("kaydetButonu");
        buton->click();
        buton->click();
        QTRY_COMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        QTRY_VERIFY(buton->isEnabled());
        // The snack bar is compared below without polling, so the wait for the button has to last
        // until the held answer is handled; these 50 ms alone are shorter than the delay.
        QTest::qWait(50);
        QCOMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        QCOMPARE(gorunenSnack(), QString("Bilgi|İşlem başarıyla gerçekleştirildi!"));
    }

    void kayitSirasindaKapanir()
    {
        m_servis->sonucVer(kaydetYolu, 2);
        m_servis->arizaEkle(FakeService::Ariza::Yavas);
        m_servis->yavasGecikmeMs = 300;
        auto *sayfa = new DovizYonetimiPage;
        sayfa->findChild<QPushButton *>("kaydetButonu")->click();
        // The page is deleted once the request has reached the service, which puts the deletion
        // inside the 300 ms before the answer.
        QTRY_COMPARE(m_servis->isteklerYolu(kaydetYolu).size(), 1);
        delete sayfa;
        // The download still runs; nothing is told to the gone page.
        QTRY_COMPARE(m_servis->isteklerYolu(indirYolu).size(), 1);
        QVERIFY(!KwSnackBar::gorunen());
    }

    // The two built-in entries are this program's texts and follow the language; the service's
    // names stay as sent.
    void yerlesikAdlarDilde_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QStringList>("adlar");
        // The list from init holds the Turkish names, so the English ones expected here cannot
        // come from the list; they must be looked up by the language in use.
        QTest::newRow("en") << "en" << QStringList { "Local Currency", "USD adı", "EUR adı", "XYZ adı", "Reporting Currency" };
        QTest::newRow("tr") << "tr" << QStringList { "Yerel Para Birimi", "USD adı", "EUR adı", "XYZ adı", "Raporlama Dövizi" };
    }
    void yerlesikAdlarDilde()
    {
        QFETCH(QString, dil);
        QFETCH(QStringList, adlar);
        QVERIFY(Static::dilDosyasiYukle(dil));
        DovizYonetimiPageState d;
        QStringList gorunen;
        for (const QVariantMap &s : d.satirlar())
            gorunen << s.value("DovizAdi").toString();
        // Turkish is loaded again before the comparison, because a failing QCOMPARE leaves the
        // function at once and later tests would then run in English.
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
        QCOMPARE(gorunen, adlar);
    }

    // Back with a changed flag asks; a flag set back, or saved, leaves at once.
    void kaydedilmemisSorulur_data()
    {
        // yol picks the steps taken before going back, cik is the answer given if a question
        // comes, and soru is how many questions are expected.
        QTest::addColumn<QString>("yol");
        QTest::addColumn<bool>("cik");
        QTest::addColumn<int>("soru");
        QTest::newRow("nothing changed") << "" << true << 0;
        QTest::newRow("cleared, stay") << "clear" << false << 1;
        QTest::newRow("cleared, leave") << "clear" << true << 1;
        QTest::newRow("cleared and ticked again") << "back" << true << 0;
        QTest::newRow("cleared and saved") << "save" << true << 0;
        QTest::newRow("cleared, save refused") << "refused" << false << 1;
    }
    void kaydedilmemisSorulur()
    {
        QFETCH(QString, yol);
        QFETCH(bool, cik);
        QFETCH(int, soru);
        m_servis->sonucVer(kaydetYolu, yol == "refused" ? 2 : 1);
        QStackedWidget yigin;
        // The navigator keeps a pointer to the stack, so the stack is declared first and destroyed
        // last. The plain widget below the page gives going back somewhere to land: depth 2
        // becomes 1.
        KwNavigator nav(&yigin);
        nav.push(new QWidget, "/YonetimAnasayfaPage");
        auto *sayfa = new DovizYonetimiPage;
        nav.push(sayfa, "/DovizYonetimiPage");
        DovizYonetimiPageState *d = sayfa->durum();
        if (!yol.isEmpty())
            d->aktifDegistir(d->satirlar().at(1), false);
        // The flag ends at its loaded value after two changes. No question is expected, so it is
        // the values that count, not the fact that something was touched.
        if (yol == "back")
            d->aktifDegistir(d->satirlar().at(1), true);
        if (yol == "save" || yol == "refused") {
            sayfa->findChild<QPushButton *>("kaydetButonu")->click();
            // The bar appears once the save has been answered. Going back earlier would test a
            // save still under way.
            QTRY_VERIFY(KwSnackBar::gorunen());
        }
        KwBetik betik;
        // The answer is scripted before geri() is started, as the question comes up while bekle is
        // waiting for it. sorulanlar then tells how many were asked.
        betik.onay(cik);
        bekle(nav.geri());
        QCOMPARE(betik.sorulanlar.size(), soru);
        QTRY_COMPARE(nav.derinlik(), cik ? 1 : 2);
    }

    void rotaHazir()
    {
        // Builds the page from its route name alone; the cast gives null if the route leads to
        // another type.
        std::unique_ptr<QWidget> w(V806Rotalar::sayfaYap("/DovizYonetimiPage"));
        QVERIFY(qobject_cast<DovizYonetimiPage *>(w.get()));
    }
};

KAV_TEST(DovizYonetimiTest)
#include "tst_DovizYonetimiTest.moc"
