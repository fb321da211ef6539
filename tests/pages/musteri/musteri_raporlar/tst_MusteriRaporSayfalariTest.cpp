/*
 * Drives the report pages through a fake service and checks what a failed statement load shows,
 * and that the pages open by class name. The load test runs both statement pages against five
 * service states, builds the page only after the answers are set, waits for an error or rows, and
 * then counts the error bars, dialogs and log files left behind. The other tests build pages
 * through the name registry with argument maps and check the object name or the state that came
 * out of the arguments. Each test creates its own environment before the page, so the page is
 * destroyed while the service still exists.
 */
#include "DosyaKonumlari.h"
#include "HazirDegilPage.h"
#include "KavDil.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwBetik.h"
#include "RaporTestVerisi.h"
#include "SayfaKayitlari.h"
#include "musteri_raporlar/musteri_360/Musteri360Page.h"
#include "musteri_raporlar/musteri_ana_raporlar/MusteriAnaRaporlarPage.h"
#include "musteri_raporlar/musteri_extre/MusteriExtrePage.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

namespace {
// Returns one string per file in the active error log folder, so a count taken over this list
// counts log files and not lines. A file that can't be opened is left out.
QStringList gunlukler()
{
    QStringList l;
    const QDir klasor(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
    for (const QString &ad : klasor.entryList(QDir::Files)) {
        QFile f(klasor.filePath(ad));
        if (f.open(QIODevice::ReadOnly))
            l << QString::fromUtf8(f.readAll());
    }
    return l;
}
} // namespace

// The report pages open by class name with the arguments their openers hand over.
class MusteriRaporSayfalariTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The data functions below call dil() for their expected texts, and Qt Test runs this slot
    // before them, so the language has to be loaded here. If the load fails, the tests of this
    // class don't run.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    // First: the pages the other tests open and close at once leave their loads running,
    // and those write into the error log of whichever test is on.
    // A statement that does not come is said once, in the bar over the page, with the
    // service's text (or that it could not be reached), and written once into the error log;
    // rows under no code are no statement.
    void ekstreYuklenemezseTekMesaj_data()
    {
        // Columns: page class, service state, whether the error bar is expected, and the reason
        // text expected in it. The loop adds five states for each of two pages, ten rows in all.
        QTest::addColumn<QString>("sayfa");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<bool>("bant");
        QTest::addColumn<QString>("neden");
        for (const char *sayfa : { "MusteriAnaRaporlarPage", "MusteriExtrePage" }) {
            const QString s = QString::fromLatin1(sayfa);
            QTest::newRow(qPrintable(s + ": unreachable")) << s << "ulasilamaz" << true << dil("servise_baglanilamadi");
            QTest::newRow(qPrintable(s + ": refused with a text")) << s << "red" << true << "Dönem kapalı";
            QTest::newRow(qPrintable(s + ": rows without a code")) << s << "kodsuz" << true << "";
            // an answer that does not read reached the service: no "could not be reached"
            QTest::newRow(qPrintable(s + ": unreadable answer")) << s << "bozuk" << true << "";
            QTest::newRow(qPrintable(s + ": good")) << s << "iyi" << false << "";
        }
    }
    void ekstreYuklenemezseTekMesaj()
    {
        QFETCH(QString, sayfa);
        QFETCH(QString, durum);
        QFETCH(bool, bant);
        QFETCH(QString, neden);
        RaporOrtami o;
        KwBetik betik;
        const QString extreYolu = QStringLiteral("/api/Musteri/CariExtre");
        // The neighbouring endpoints get an empty but successful answer, so in the states that
        // break the statement alone, nothing else on the page can raise an error.
        o.servis->sonucVer("/api/Musteri/CariYillikRapor", 1, QVariantList {});
        o.servis->sonucVer("/api/Raporlar/MusteriRiskRaporu", 1, QVariantList {});
        o.servis->sonucVer("/api/Firma/FirmalarDonemler", 1, QVariantList {});
        // The default answer is a success with one movement, which is the good row as it stands;
        // the states below change just what they need. One movement is enough to tell a loaded
        // list from an empty one.
        IslemSonucu c;
        c.Sonuc = 1;
        c.SonucJSON = QVariantList { RaporOrtami::hareket(1, "2024-01-01T00:00:00", 10, 0) };
        if (durum == "red") {
            c.Sonuc = 99;
            c.SonucMesaji = neden;
        } else if (durum == "kodsuz") {
            // The movement stays in the answer while the code is emptied, so a page that looked at
            // the rows alone would take this for a loaded statement.
            c.Sonuc.reset();
        }
        o.servis->sonucVer(extreYolu, c);
        if (durum == "bozuk")
            o.servis->arizaSecici = [extreYolu](const FakeService::Istek &i) {
                // Only the statement path gets the unreadable body. The other requests keep the
                // answers set above, so the error can't come from them.
                return i.path == extreYolu ? FakeService::Ariza::BozukGovde : FakeService::Ariza::Yok;
            };
        // This state takes the whole service away, not one path, so the other requests of the page
        // fail with it. That is why the log check further down filters by the statement's own
        // message.
        if (durum == "ulasilamaz")
            o.ulasilamaz();

        // Declared after the environment and the scripted dialogs, so it is destroyed before them.
        std::unique_ptr<QWidget> w;
        // Tells when the load has ended, well or badly, for either page class. Waiting for rows
        // alone would time out in the failing states, and waiting for the error alone would time
        // out in the good one. The static cast holds because the data names two classes and the
        // first was ruled out just before.
        const auto yuklendi = [&] {
            if (auto *a = qobject_cast<MusteriAnaRaporlarPage *>(w.get()))
                return a->yuklemeHatasi().has_value() || !a->extre()->extreListesi.isEmpty();
            auto *e = static_cast<MusteriExtrePage *>(w.get());
            return e->state().yuklenemedi || !e->state().extre->extreListesi.isEmpty();
        };
        if (sayfa == "MusteriAnaRaporlarPage")
            w = std::make_unique<MusteriAnaRaporlarPage>(RaporOrtami::cari());
        else
            w = std::make_unique<MusteriExtrePage>(std::make_shared<MusteriExtreVerisi>(), RaporOrtami::cari());
        w->show();
        QTRY_VERIFY(yuklendi());
        QTest::qWait(50); // a second message would come with the next turns of the loop

        // The count is compared rather than mere presence, so two bars for one failure fail the
        // test as well.
        QCOMPARE(w->findChildren<QWidget *>("yuklemeHatasi").size(), bant ? 1 : 0);
        const auto *nedenYazisi = w->findChild<QLabel *>("yuklemeHatasiNedeni");
        // A missing reason label is compared as an empty text. The rows with an empty reason
        // therefore pass with no label or with a blank one, but not with a label that claims the
        // service could not be reached.
        QCOMPARE(nedenYazisi ? nedenYazisi->text() : QString(), neden);
        // nor "no records" beside the bar that says nothing was loaded
        QCOMPARE(w->findChildren<QLabel *>("bosMetin").size(), 0);
        // A question put through the scripted dialogs would be recorded here; the loop after it
        // looks for a visible dialog that was opened some other way.
        QVERIFY2(betik.sorulanlar.isEmpty(), qPrintable(betik.sorulanlar.join(", ")));
        for (QWidget *u : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QDialog *>(u) || !u->isVisible());
        // the risk panel beside it reads on its own and says so on its own when unreachable
        const QStringList kayitlar = gunlukler().filter(dil("Liste yüklenemedi."));
        // One matching file for a failure and none for a good load. A second file would mean the
        // same failure was logged twice.
        QCOMPARE(kayitlar.size(), bant ? 1 : 0);
        if (bant) {
            QVERIFY2(kayitlar.first().contains(dil("Liste yüklenemedi.")), qPrintable(kayitlar.first()));
            // With an empty reason this holds for whatever was logged, so in those rows the file
            // count and the message carry the check.
            QVERIFY2(kayitlar.first().contains(neden), qPrintable(kayitlar.first()));
        }
        // The single movement of the answer has to reach the table as a single row. Only the
        // statement page is asked, since the cast gives null for the other one.
        if (auto *e = qobject_cast<MusteriExtrePage *>(w.get()); e && !bant)
            QCOMPARE(e->tablo()->dataSource().size(), 1);
        o.servis->arizaSecici = nullptr;
    }

    // Pairs each registered class name with the object name its page sets. The object name starts
    // with a small letter, the class name with a capital.
    void siniflarKayitli_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QString>("nesneAdi");
        QTest::newRow("home") << "MusteriAnaRaporlarPage"
                              << "musteriAnaRaporlarPage";
        QTest::newRow("statement") << "MusteriExtrePage"
                                   << "musteriExtrePage";
        QTest::newRow("line detail") << "MusteriExtreDetayPage"
                                     << "musteriExtreDetayPage";
        QTest::newRow("summary") << "MusteriHesapOzeti"
                                 << "musteriHesapOzeti";
        QTest::newRow("collections") << "MusteriTahsilatlarPage"
                                     << "musteriTahsilatlarPage";
        QTest::newRow("360") << "Musteri360Page"
                             << "musteri360Page";
        QTest::newRow("part payments") << "CekSenetRaporlariParcaliPage"
                                       << "cekSenetRaporlariParcaliPage";
    }
    // Builds each class through the registry, as an opener that knows only the name would, and
    // recognises the page by its object name.
    void siniflarKayitli()
    {
        QFETCH(QString, sinif);
        QFETCH(QString, nesneAdi);
        RaporOrtami o;
        const QVariantMap extre { { "Toplamlar", QVariantList {} },
            { "ExtreListesi", QVariantList { RaporOrtami::hareket(1, "2024-01-01T00:00:00", 1, 0) } } };
        // One argument map serves the seven classes, so it holds the keys of several openers at
        // once, and a page has to open although some of them are not meant for it.
        std::unique_ptr<QWidget> w(SayfaKayitlari::yap(sinif,
            { { "cari", RaporOrtami::cari() }, { "extre", extre }, { "satirlar", QVariantList {} }, { "kaynakRef", 1 },
                { "trCode", 0 } }));
        QCOMPARE(w->objectName(), nesneAdi);
    }

    // Checks that arguments arrive in the page state in the forms the openers use: a customer map,
    // a bare number, or a shared statement.
    void argumanlarOkunur()
    {
        RaporOrtami o;
        std::unique_ptr<QWidget> a(SayfaKayitlari::yap("Musteri360Page", { { "cari", RaporOrtami::cari() } }));
        QCOMPARE(static_cast<Musteri360Page *>(a.get())->state().cariRef, 42);
        // Here the customer comes as a plain number instead of a map, and the same state field has
        // to end up holding it: 7.
        std::unique_ptr<QWidget> b(SayfaKayitlari::yap("Musteri360Page", { { "musteri", 7 }, { "gorunum", 2 } }));
        QCOMPARE(static_cast<Musteri360Page *>(b.get())->state().cariRef, 7);
        auto paylasilan = std::make_shared<MusteriExtreVerisi>();
        std::unique_ptr<QWidget> c(SayfaKayitlari::yap(
            "MusteriExtrePage", { { "extre", QVariant::fromValue(paylasilan) }, { "cari", RaporOrtami::cari() } }));
        // Compares the pointers, not the contents: the page must work on the opener's own
        // statement object. An equal copy would fail.
        QCOMPARE(static_cast<MusteriExtrePage *>(c.get())->state().extre, paylasilan);
    }
};

// Registers the class with the shared test runner. The include after it is needed because a
// Q_OBJECT class declared in a source file has its meta-object code in the matching moc file.
KAV_TEST(MusteriRaporSayfalariTest)
#include "tst_MusteriRaporSayfalariTest.moc"
