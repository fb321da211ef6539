/*
 * Drives the shared widgets the way a user would, with clicks, keys and focus changes, and checks
 * what they show and what they report through their callbacks. Calendar answers are scripted
 * beforehand, so no test waits for a person. Results that arrive through the event loop are polled
 * with the QTRY macros, while a short wait is used where nothing is expected to arrive. Three
 * small coroutines supply a ready, a failing and a delayed result for the test of asynchronous
 * content.
 */
#include "KavTabBar.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwCharts.h"
#include "KwDateTime.h"
#include "KwDrawerAppBar.h"
#include "KwIkon.h"
#include "KwListTileSecim.h"
#include "KwLtBaslik.h"
#include "KwSinyal.h"
#include "KwTestYardimcisi.h"
#include "KwUI.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <stdexcept>

namespace {
// The text is taken by value so that the coroutine owns its copy and does not depend on the
// caller's string.
QCoro::Task<QWidget *> hazir(QString metin)
{
    co_return new QLabel(metin);
}
QCoro::Task<QWidget *> hatali()
{
    throw std::runtime_error("Bağlantı yok");
    // Never reached, but the co_return is what makes this function a coroutine. The exception is
    // therefore kept in the task and surfaces where the task is awaited, instead of escaping from
    // the call itself.
    co_return nullptr;
}
// Stays suspended until the timer fires, so the caller decides when the result arrives. The timer
// has to outlive the wait.
QCoro::Task<QWidget *> gecikmeli(QTimer *t)
{
    co_await KwSinyal::bekle(t, &QTimer::timeout);
    co_return new QLabel("geldi");
}
} // namespace

class KwYerlesimTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tarihAlaniKutulari()
    {
        QVariantList gelen;
        KwDateTime alan({ QDate(2024, 3, 5), nullptr, QIcon(), [&](const QVariant &v) { gelen << v; } });
        alan.show();
        QCOMPARE(alan.gun()->text(), QString("05"));
        QCOMPARE(alan.ay()->text(), QString("03"));
        QCOMPARE(alan.yil()->text(), QString("2024"));
        // With "7" in the day box the three parts read 7.03.2024, which is not in the two-digit
        // form and is reported as text. After "07" the same day is reported as a real date, this
        // time with Return pressed in the year box, so the key works from either one.
        alan.gun()->setText("7");
        QTest::keyClick(alan.gun(), Qt::Key_Return);
        alan.gun()->setText("07");
        QTest::keyClick(alan.yil(), Qt::Key_Return);
        QCOMPARE(gelen, (QVariantList { QString("7.03.2024"), QDate(2024, 3, 7) }));
        // Typing does not move the value; the owner's rebuild does.
        alan.setValue(QDate(2023, 12, 31));
        QCOMPARE(alan.gun()->text(), QString("31"));
    }

    // A line edit draws its selection whether it has the focus or not: a shown date reads as
    // plain text, and only the part being edited is marked, whole, so typing replaces it.
    void tarihSeciliCizilmez_data()
    {
        QTest::addColumn<int>("kutu"); // where the focus goes: -1 a field beside the date
        QTest::addColumn<int>("neden"); // how: a focus reason, -1 a click
        QTest::newRow("focus elsewhere") << -1 << -1;
        QTest::newRow("click into the month") << 1 << -1;
        QTest::newRow("click into the year") << 2 << -1;
        QTest::newRow("tab into the day") << 0 << int(Qt::TabFocusReason);
        QTest::newRow("moved on into the month") << 1 << int(Qt::OtherFocusReason);
    }
    void tarihSeciliCizilmez()
    {
        QFETCH(int, kutu);
        QFETCH(int, neden);
        QWidget pencere;
        auto *once = new QLineEdit(&pencere);
        auto *alan = new KwDateTime({ QDate(2024, 3, 5), nullptr, QIcon(), nullptr }, &pencere);
        alan->move(0, 40);
        alan->setValue(QDate(2024, 3, 6)); // the owner's rebuild
        pencere.resize(400, 200);
        once->setFocus(); // the window's focus when it comes up: the date is only shown
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        QCOMPARE(QApplication::focusWidget(), once);
        const QList<QLineEdit *> kutular { alan->gun(), alan->ay(), alan->yil() };
        // A negative reason means a real mouse click, near the left edge of the box; otherwise the
        // focus is set in code with the reason from the row. The row with box -1 does neither, and
        // the focus stays on the field beside the date.
        if (kutu >= 0 && neden < 0)
            QTest::mouseClick(kutular.at(kutu), Qt::LeftButton, {}, QPoint(2, kutular.at(kutu)->height() / 2));
        else if (kutu >= 0)
            kutular.at(kutu)->setFocus(Qt::FocusReason(neden));
        // Runs the event loop so that work queued by the focus change is done before selection and
        // pixels are read.
        QTest::qWait(20);
        if (kutu >= 0)
            QCOMPARE(QApplication::focusWidget(), kutular.at(kutu));
        for (int i = 0; i < kutular.size(); ++i) {
            QLineEdit *e = kutular.at(i);
            // When the focus is elsewhere, kutu is -1 and matches no index, so all three boxes
            // must be without a selection.
            QCOMPARE(e->hasSelectedText(), i == kutu);
            // what is seen: no pixel in the selection colour outside the box being edited
            const QImage resim = e->grab().toImage();
            const QRgb secim = e->palette().color(QPalette::Active, QPalette::Highlight).rgb();
            bool boyali = false;
            for (int y = 0; y < resim.height() && !boyali; ++y)
                for (int x = 0; x < resim.width() && !boyali; ++x)
                    boyali = (resim.pixel(x, y) & 0xFFFFFF) == (secim & 0xFFFFFF);
            QCOMPARE(boyali, i == kutu);
        }
        if (kutu >= 0) {
            // The old digits disappear only if the whole text was selected; with a partial
            // selection or none, some of them would remain beside the 9.
            QTest::keyClick(kutular.at(kutu), Qt::Key_9);
            QCOMPARE(kutular.at(kutu)->text(), QString("9"));
        }
    }

    // The rows show three kinds of outcome. Three parts that form a valid date in the two-digit
    // form become a QDate, three parts that do not are kept as the text typed, and any other
    // number of parts tried here gives an invalid QVariant.
    void metindenDeger_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QVariant>("deger");
        QTest::newRow("date") << "05.03.2024" << QVariant(QDate(2024, 3, 5));
        QTest::newRow("one-digit day is text") << "7.03.2024" << QVariant(QString("7.03.2024"));
        QTest::newRow("short year is text") << "05.03.24" << QVariant(QString("05.03.24"));
        // February 2024 has 29 days, so the form is right but the date does not exist.
        QTest::newRow("day beyond month is text") << "31.02.2024" << QVariant(QString("31.02.2024"));
        QTest::newRow("six-digit year") << "01.01.120000" << QVariant(QDate(120000, 1, 1));
        QTest::newRow("four parts: nothing") << "05.03.20.24" << QVariant();
        QTest::newRow("two parts: nothing") << "05.03" << QVariant();
    }

    void metindenDeger()
    {
        QFETCH(QString, metin);
        QFETCH(QVariant, deger);
        QCOMPARE(KwDateTime::metindenDeger(metin), deger);
    }

    void gunIkiHanedeAyaGecer()
    {
        QWidget pencere;
        auto *alan = new KwDateTime({ QDate(2024, 3, 5), nullptr, QIcon(), nullptr }, &pencere);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        alan->gun()->setFocus();
        // Selecting the old "05" first lets the typed digits replace it; the second digit then
        // completes the day and moves the focus on.
        alan->gun()->selectAll();
        QTest::keyClicks(alan->gun(), "12");
        QCOMPARE(QApplication::focusWidget(), alan->ay());
        // Nothing is selected by hand here: the month's old text has to be selected on arrival for
        // the two new digits to fill the box and pass the focus to the year.
        QTest::keyClicks(alan->ay(), "11");
        QCOMPARE(QApplication::focusWidget(), alan->yil());
    }

    void odakGruptanCikincaBildirir()
    {
        QVariantList gelen;
        QWidget pencere;
        auto *alan
            = new KwDateTime({ QDate(2024, 3, 5), nullptr, QIcon(), [&](const QVariant &v) { gelen << v; } }, &pencere);
        auto *diger = new QLineEdit(&pencere);
        diger->move(0, 200);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        alan->gun()->setFocus();
        alan->ay()->setFocus(); // within the group: nothing yet
        // A report could be queued and not immediate, so the event loop gets a moment before the
        // list is taken as empty.
        QTest::qWait(10);
        QVERIFY(gelen.isEmpty());
        // The boxes together now read 05.0.4.2024, which does not yield a value, so leaving the
        // group must stay silent.
        alan->ay()->setText("0.4");
        diger->setFocus();
        QTest::qWait(10);
        QVERIFY(gelen.isEmpty()); // a dot made four parts
        alan->ay()->setFocus();
        alan->ay()->setText("04");
        diger->setFocus();
        // Comparing the whole list also proves that the earlier focus changes reported nothing and
        // that the final one reported once.
        QTRY_COMPARE(gelen, QVariantList { QDate(2024, 4, 5) });
    }

    void takvimIptalEskiDegeriVerir()
    {
        KwBetik betik;
        // Answers for the calendar, used in order: the first click gets an empty value, which
        // stands for cancelling, and the second gets a chosen date.
        betik.tarih(QVariant()).tarih(QDate(2020, 2, 2));
        QVariantList gelen;
        KwDateTime alan({ QDate(2024, 3, 5), nullptr, QIcon(), [&](const QVariant &v) { gelen << v; } });
        alan.show();
        QTest::mouseClick(alan.takvimButonu(), Qt::LeftButton);
        QTest::mouseClick(alan.takvimButonu(), Qt::LeftButton);
        // Cancelling still calls back, but with the date the field already had.
        QTRY_COMPARE(gelen, (QVariantList { QDate(2024, 3, 5), QDate(2020, 2, 2) }));
    }

    void sekmeGenisligi_data()
    {
        QTest::addColumn<int>("pencere");
        QTest::addColumn<int>("adet");
        QTest::addColumn<int>("genislik");
        // An equal share would be 769 / 3 = 256, so 216 shows that sharing does not apply yet at
        // this width.
        QTest::newRow("769 scrolls") << 769 << 3 << 216;
        // From 770 on the width is divided evenly: 770 / 2 = 385, and in the next row 1200 / 4 =
        // 300.
        QTest::newRow("770 shares") << 770 << 2 << 385;
        QTest::newRow("wide, four") << 1200 << 4 << 300;
    }

    void sekmeGenisligi()
    {
        QFETCH(int, pencere);
        QFETCH(int, adet);
        QFETCH(int, genislik);
        QCOMPARE(KavTabBar::sekmeGenisligi(pencere, pencere, adet), genislik);
        QList<KavTabItem> sekmeler;
        for (int i = 0; i < adet; ++i)
            sekmeler << KavTabItem { QStringLiteral("Sekme %1").arg(i), new QLabel(QString::number(i)) };
        KavTabBar bar(sekmeler);
        bar.resize(pencere, 400);
        bar.show();
        // The expected value is worked out from the width the bar really got, and polled because
        // the layout may settle only after the widget is shown.
        QTRY_COMPARE(bar.serit()->tabRect(0).width(), KavTabBar::sekmeGenisligi(pencere, bar.width(), adet));
        QCOMPARE(bar.serit()->tabRect(0).height(), 48);
        QCOMPARE(bar.serit()->currentIndex(), 0);
        // Selecting a tab on the strip has to bring up the page with the same index.
        bar.serit()->setCurrentIndex(1);
        QCOMPARE(bar.icerik()->currentIndex(), 1);
    }

    void secimKutucugu()
    {
        int dokunma = 0, silme = 0;
        KwListTileSecim bos(
            { "Cari", {}, "DEFINITION_", "Seçmek için dokunun", {}, [&] { ++dokunma; }, [&] { ++silme; } });
        // An empty record counts as nothing chosen: the hint is shown and there is no delete
        // button, even though a delete callback was given.
        QVERIFY(KwTest::metinler(&bos).contains("Seçmek için dokunun"));
        QVERIFY(!bos.silButonu());
        KwListTileSecim dolu(
            { "Cari", { { "CODE", "C1" } }, "DEFINITION_", "x", {}, [&] { ++dokunma; }, [&] { ++silme; }, true });
        dolu.show();
        QVERIFY(dolu.silButonu());
        // The record has a CODE but no DEFINITION_, so the value label is empty. It still counts
        // as chosen, which is why the delete button exists.
        QCOMPARE(dolu.findChild<QLabel *>("kwListTileDeger")->text(), QString());
        QVERIFY(dolu.findChild<QFrame *>("ayrac"));
        QTest::mouseClick(dolu.silButonu(), Qt::LeftButton);
        // The point near the corner hits the tile itself. One call on each counter shows that the
        // earlier press on the delete button did not also count as a tap on the tile.
        QTest::mouseClick(dolu.findChild<QWidget *>("kwListTileSecim"), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(silme, 1);
        QCOMPARE(dokunma, 1);
    }

    void bolumBasligi()
    {
        KwLtBaslik sade("Genel", nullptr, KwIkon::bilgi, nullptr, true);
        sade.show();
        QTest::mouseClick(sade.findChild<QWidget *>("kwLtBaslik"), Qt::LeftButton); // nothing to call
        QVERIFY(sade.findChild<QLabel *>("ikon"));
        QCOMPARE(sade.findChild<QFrame *>("ayrac")->height(), 1);
        int dokunma = 0;
        KwLtBaslik secimli(
            "Hepsi", new QCheckBox, KwIkon::bilgi, [&] { ++dokunma; }, false);
        secimli.show();
        // An icon was passed here as well, yet no icon label appears when the heading is given a
        // check box.
        QVERIFY(!secimli.findChild<QLabel *>("ikon"));
        QVERIFY(!secimli.findChild<QFrame *>("ayrac"));
        QTest::mouseClick(secimli.findChild<QWidget *>("kwLtBaslik"), Qt::LeftButton, {}, QPoint(100, 5));
        QCOMPARE(dokunma, 1);
    }

    void sayfaAgaci()
    {
        // The rows are out of order on purpose, with D listed before its parent C, so the tree
        // must be built from the ids and not from the list order. Parent 0 marks the top, and
        // parent 77 is not in the list.
        const QVariantList sayfalar {
            QVariantMap { { "PAGE_ID", 4 }, { "PARENT_PAGE_ID", 3 }, { "PAGE_NAME", "D" } },
            QVariantMap { { "PAGE_ID", 1 }, { "PARENT_PAGE_ID", 0 }, { "PAGE_NAME", "A" } },
            QVariantMap { { "PAGE_ID", 2 }, { "PARENT_PAGE_ID", 1 }, { "PAGE_NAME", "B" } },
            QVariantMap { { "PAGE_ID", 3 }, { "PARENT_PAGE_ID", 2 }, { "PAGE_NAME", "C" } },
            QVariantMap { { "PAGE_ID", 9 }, { "PARENT_PAGE_ID", 77 }, { "PAGE_NAME", "kopuk" } },
        };
        QVariantList sondakiler;
        std::unique_ptr<QWidget> agac(KwUI().treeView(
            sayfalar, KwIkon::ikon(KwIkon::klasor, Qt::black), [&](const QVariant &id, const QString &anahtar) {
                sondakiler << id;
                Q_UNUSED(anahtar)
                return new QCheckBox;
            }));
        const QStringList adlar { "A", "B", "C", "D" };
        for (int seviye = 0; seviye < adlar.size(); ++seviye) {
            auto *satir = agac->findChild<QWidget *>(QStringLiteral("sayfa_%1").arg(seviye + 1));
            QVERIFY(satir);
            QCOMPARE(satir->property("seviye").toInt(), seviye);
            // The left margin is a fixed 8 plus 16 per level, so D on level 3 has 8 + 48 = 56.
            QCOMPARE(satir->layout()->contentsMargins().left() - 8, 16 * seviye);
            QCOMPARE(satir->findChild<QLabel *>("sayfaAdi")->text(), adlar.at(seviye));
        }
        QVERIFY(!agac->findChild<QWidget *>("sayfa_9")); // unreachable from the top
        // The callback ran once for each reachable page, parents before children.
        QCOMPARE(sondakiler, (QVariantList { 1, 2, 3, 4 }));
        // isVisible() is true only when the ancestors are shown too, so without this the check
        // after the click could not pass.
        agac->show();
        auto *altB = agac->findChild<QWidget *>("alt_1");
        QVERIFY(!altB->isVisible());
        // The branch below A starts closed, and a click on A's own row opens it.
        QTest::mouseClick(agac->findChild<QWidget *>("sayfa_1"), Qt::LeftButton, {}, QPoint(30, 10));
        QVERIFY(altB->isVisible());
    }

    void filtrePaneli()
    {
        KwBetik betik;
        betik.tarih(QDate(2024, 1, 15));
        // The panel gets a pointer to this map and writes the chosen dates into it, so the map is
        // declared first and outlives the panel.
        QVariantMap filtre { { "tarih1", QDate(2024, 1, 1) }, { "tarih2", QDate(2024, 1, 31) } };
        int degisim = 0, uygulama = 0;
        std::unique_ptr<QWidget> panel(KwUI().getFiltreEndDrawer(
            &filtre, [&] { ++degisim; }, [&] { ++uygulama; }, { new QLabel("ek") }));
        panel->show();
        QVERIFY(KwTest::metinler(panel.get()).contains("Başlangıç Tarihi"));
        QVERIFY(KwTest::metinler(panel.get()).contains("ek"));
        auto *baslangic = panel->findChild<KwDateTime *>("tarih1");
        QTest::mouseClick(baslangic->takvimButonu(), Qt::LeftButton);
        // Picking a date changes only its own entry and reports a change; applying is a separate
        // step that waits for the button.
        QTRY_COMPARE(degisim, 1);
        QCOMPARE(filtre.value("tarih1").toDate(), QDate(2024, 1, 15));
        QCOMPARE(filtre.value("tarih2").toDate(), QDate(2024, 1, 31));
        QCOMPARE(uygulama, 0);
        QTest::mouseClick(panel->findChild<QToolButton *>("uygulaButonu"), Qt::LeftButton);
        QCOMPARE(uygulama, 1);
        // Applying must not be counted as another change.
        QCOMPARE(degisim, 1);
    }

    void bekleyenSonuc()
    {
        KwUI ui;
        std::unique_ptr<QWidget> hazirKutu(ui.getFutureBuilderContent(hazir("içerik")));
        QTRY_VERIFY(KwTest::metinler(hazirKutu.get()).contains("içerik"));
        std::unique_ptr<QWidget> hataKutu(ui.getFutureBuilderContent(hatali()));
        // The text of the exception is what the user sees in place of the content.
        QTRY_VERIFY(KwTest::metinler(hataKutu.get()).contains("Bağlantı yok"));
        QTimer zaman;
        zaman.setSingleShot(true);
        std::unique_ptr<QWidget> bekleyen(ui.getFutureBuilderContent(gecikmeli(&zaman)));
        // The timer has not been started yet, so the waiting text is certain to be the current
        // content at this point.
        QVERIFY(KwTest::metinler(bekleyen.get()).contains("Lütfen Bekleyin.."));
        zaman.start(10);
        QTRY_VERIFY(KwTest::metinler(bekleyen.get()).contains("geldi"));
        // The result has to replace the waiting text, not appear beside it.
        QVERIFY(!KwTest::metinler(bekleyen.get()).contains("Lütfen Bekleyin.."));
    }

    void filtreCubugu()
    {
        KwDrawerAppBar bar({ new QToolButton });
        QCOMPARE(bar.height(), 56);
        QVERIFY(KwTest::metinler(&bar).contains("Filtre"));
        // The single button is the one passed in, so the bar adds no tool button of its own.
        QCOMPARE(bar.findChildren<QToolButton *>().size(), 1);
    }

    void grafikPaleti()
    {
        KwCharts k;
        // A run of 46 colours repeated 32 times gives 46 * 32 = 1472. Index 45 ends the first run,
        // 46 starts the next with the first colour again, and the last index is 31 * 46 + 45 =
        // 1471.
        QCOMPARE(k.renkler.size(), 1472);
        QCOMPARE(k.renkler.first(), QString("#FFCDD2"));
        QCOMPARE(k.renkler.at(45), QString("#A1887F"));
        QCOMPARE(k.renkler.at(46), QString("#FFCDD2"));
        // Some colours also occur twice within a single run, so equal colours do not mean equal
        // positions in it.
        QCOMPARE(k.renkler.at(1), k.renkler.at(15));
        QCOMPARE(k.renkler.at(17), k.renkler.at(33));
        QCOMPARE(k.renkler.last(), QString("#A1887F"));
    }
};

KAV_TEST(KwYerlesimTest)
#include "tst_KwYerlesimTest.moc"
