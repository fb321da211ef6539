/*
 * Checks a navigator that keeps pages in a QStackedWidget and gives each push a task that finishes
 * with the page's result once the page has left. Tests hold these tasks, ask isReady() while pages
 * are open, and move them into bekle() to read the result, after which the task variable is used
 * up. Some cases also set the global navigatorKey(), from which dialogs take their parent window.
 * They set it back to null at the end, because it points to a navigator local to the test.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwDialogs.h"
#include "KwNavigator.h"
#include "KwTestYardimcisi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <QStackedWidget>
#include <QTest>

class KwNavigatorTest : public QObject
{
    Q_OBJECT

    static QWidget *sayfa(const QString &ad)
    {
        // The name is both the text and the object name, so a test can recognise the page on top
        // of the stack by it.
        auto *w = new QLabel(ad);
        w->setObjectName(ad);
        return w;
    }

    // A page that decides its own back action: it refuses until told to close.
    class KuralliSayfa : public QLabel
    {
    public:
        KuralliSayfa()
        {
            // The rule is tied to this page; geri() runs it instead of closing the page itself.
            kwGeriKuraliKur(this, [this] { return geriIstendi(); });
        }
        int soruldu = 0;
        bool kapan = false;
        QCoro::Task<void> geriIstendi()
        {
            ++soruldu;
            // Returning without closing is how the page refuses, so the rule has to close the page
            // itself when it agrees.
            if (kapan)
                kwSayfaKapat(this, QStringLiteral("kapandi"));
            co_return;
        }
    };

private Q_SLOTS:
    void geriSayfaninKuralinaUyar()
    {
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto ana = nav.push(sayfa("ana"), "/");
        auto *kuralli = new KuralliSayfa;
        auto gorev = nav.push(kuralli, "/kuralli");
        bekle(nav.geri());
        // The rule was asked once and refused, so both pages are still there.
        QCOMPARE(kuralli->soruldu, 1);
        QCOMPARE(nav.derinlik(), 2);
        kuralli->kapan = true;
        bekle(nav.geri());
        // The value given to kwSayfaKapat inside the rule arrives at whoever pushed the page.
        QCOMPARE(bekle(std::move(gorev)), QVariant("kapandi"));
        // Without a rule the last page stays: back never empties the stack.
        bekle(nav.geri());
        QCOMPARE(nav.derinlik(), 1);
    }

    void pushSayfaKapaninSonucuVerir()
    {
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto ana = nav.push(sayfa("ana"), "/");
        QWidget *detay = sayfa("detay");
        auto gorev = nav.push(detay, "/detay");
        QCOMPARE(nav.derinlik(), 2);
        QCOMPARE(yigin.currentWidget(), detay);
        // The task stays pending for as long as the page is open.
        QVERIFY(!gorev.isReady());
        kwSayfaKapat(detay, QVariantMap { { "ID", 5 } });
        QCOMPARE(bekle(std::move(gorev)).toMap().value("ID").toInt(), 5);
        QCOMPARE(nav.derinlik(), 1);
        QCOMPARE(yigin.currentWidget()->objectName(), QString("ana"));
        // Closing the upper page must not finish the one below it.
        QVERIFY(!ana.isReady());
    }

    void adliRota()
    {
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        QVariant gelen;
        // The route holds a factory, run at the time of pushNamed with the argument given there.
        nav.rotaEkle("/stok", [&](const QVariant &arg) {
            gelen = arg;
            return sayfa("stok");
        });
        auto gorev = nav.pushNamed("/stok", 12);
        QCOMPARE(gelen, QVariant(12));
        QCOMPARE(nav.rotaAdlari(), QStringList { "/stok" });
        nav.pop("bitti");
        QCOMPARE(bekle(std::move(gorev)), QVariant("bitti"));
        // An unknown route opens nothing and yields nothing.
        QVERIFY(!bekle(nav.pushNamed("/yok")).isValid());
        // The earlier pop() removed the only page, unlike geri(), which keeps the last one.
        QCOMPARE(nav.derinlik(), 0);
    }

    void degistirVeKaldir()
    {
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto a = nav.push(sayfa("a"), "/");
        auto b = nav.push(sayfa("b"), "/b");
        // The page being replaced finishes with the third argument, so b yields "yerine", while
        // "/c" takes its place above "/".
        auto c = nav.pushReplacement(sayfa("c"), "/c", "yerine");
        QCOMPARE(bekle(std::move(b)), QVariant("yerine"));
        QCOMPARE(nav.rotaAdlari(), (QStringList { "/", "/c" }));
        auto d = nav.push(sayfa("d"), "/d");
        // Removes pages from the top down to "/", which stays: c and d finish, a remains pending,
        // and "/e" lands directly above it.
        auto e = nav.pushAndRemoveUntil(sayfa("e"), "/e", "/");
        QVERIFY(c.isReady());
        QVERIFY(d.isReady());
        QVERIFY(!a.isReady());
        QCOMPARE(nav.rotaAdlari(), (QStringList { "/", "/e" }));
        auto f = nav.pushAndRemoveUntil(sayfa("f"), "/f", QString());
        // Here the root goes as well, so both remaining tasks finish and only "/f" is left.
        QVERIFY(a.isReady() && e.isReady());
        QCOMPARE(nav.rotaAdlari(), QStringList { "/f" });
        nav.push(sayfa("g"), "/g");
        nav.push(sayfa("h"), "/h");
        // Stops at "/f" and leaves it open, so its task is still pending below.
        nav.popUntil("/f");
        QCOMPARE(nav.rotaAdlari(), QStringList { "/f" });
        QVERIFY(!f.isReady());
    }

    void kokBaglamiDiyaloglaraVerir()
    {
        QStackedWidget yigin;
        yigin.resize(800, 600);
        yigin.show();
        KwNavigator nav(&yigin);
        navigatorKey() = &nav;
        // Without a widget to start from, the lookup falls back to the global navigator.
        QCOMPARE(KwNavigator::of(nullptr), &nav);
        QWidget *s = sayfa("s");
        auto g = nav.push(s, "/s");
        QCOMPARE(KwNavigator::of(s), &nav);
        QCOMPARE(KwDialogs::dContext(), static_cast<QWidget *>(&yigin));
        // The call shows the dialog and stays suspended until it is answered. The button therefore
        // has to be pressed before the task is awaited; the other way round, the wait would have
        // nobody to end it.
        auto hata = KwDialogs().islemdeHataOlustu();
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QCOMPARE(d->parentWidget(), static_cast<QWidget *>(&yigin));
        QVERIFY(KwTest::butonaBas("Tamam"));
        bekle(std::move(hata));
        nav.pop();
        bekle(std::move(g));
        // nav ends with this slot, so the global pointer must be cleared before that or later
        // readers would follow it to a dead object.
        navigatorKey() = nullptr;
    }

    // The fallback context is not fixed to a window that has gone, nor left empty for good
    // when it is first read before the window exists.
    void yedekBaglamPencereGidinceYenilenir()
    {
        navigatorKey() = nullptr;
        // Held by a unique_ptr so that the window can be destroyed halfway through the test.
        auto ilk = std::make_unique<QStackedWidget>();
        KwNavigator nav1(ilk.get());
        navigatorKey() = &nav1;
        QCOMPARE(KwDialogs::dContext(), static_cast<QWidget *>(ilk.get()));
        navigatorKey() = nullptr;
        ilk.reset();
        // The context read while the first window lived must not be remembered: null is expected
        // here, not its old address.
        QVERIFY(!KwDialogs::dContext());
        QStackedWidget ikinci;
        KwNavigator nav2(&ikinci);
        navigatorKey() = &nav2;
        QCOMPARE(KwDialogs::dContext(), static_cast<QWidget *>(&ikinci));
        navigatorKey() = nullptr;
    }

    // Escape on an open popup closes only the popup; the page stays with what it holds and
    // the next Escape leaves it.
    void escapeOnceAcikAcilaniKapatir_data()
    {
        QTest::addColumn<int>("tur");
        QTest::newRow("combo box list") << 0;
        QTest::newRow("menu") << 1;
    }
    void escapeOnceAcikAcilaniKapatir()
    {
        QFETCH(int, tur);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        yigin.resize(600, 400);
        yigin.show();
        yigin.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&yigin));
        auto ana = nav.push(sayfa("ana"), "/");
        auto *s = new QWidget;
        auto *l = new QVBoxLayout(s);
        auto *kutu = new QComboBox;
        kutu->addItems({ QStringLiteral("Merkez"), QStringLiteral("Şube") });
        l->addWidget(kutu);
        auto *menu = new QMenu(s);
        menu->addAction(QStringLiteral("Sil"));
        auto gorev = nav.push(s, "/transfer");
        kutu->setFocus();
        QWidget *acilan = nullptr;
        if (tur == 0) {
            kutu->showPopup();
            // The list view sits inside the popup's own container, so its top-level window is the
            // popup to watch.
            acilan = kutu->view()->window();
        } else {
            menu->popup(s->mapToGlobal(QPoint(10, 10)));
            acilan = menu;
        }
        QTRY_VERIFY(acilan->isVisible());
        // Being visible is not enough: Qt sends keys to the active popup, so the test waits until
        // this one is it.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activePopupWidget(), acilan, 1000);
        // the key goes where the system sends it while a popup is open
        QWidget *odak = acilan->focusWidget() ? acilan->focusWidget() : acilan;
        QTest::keyClick(odak, Qt::Key_Escape);
        QTRY_VERIFY(!acilan->isVisible());
        // Gives a back action that was queued by the same Escape time to run, so that it would be
        // caught by the depth check below.
        QTest::qWait(50);
        QCOMPARE(nav.derinlik(), 2);
        QCOMPARE(nav.ustSayfa(), s);
        QVERIFY(!gorev.isReady());
        // the window system gives the window its keys back once the popup has gone
        QApplication::setActiveWindow(&yigin);
        // With no popup open, the same key on the combo box now goes back from the page.
        QTest::keyClick(kutu, Qt::Key_Escape);
        QTRY_COMPARE(nav.derinlik(), 1);
        QVERIFY(gorev.isReady());
        nav.pop();
    }

    void kapananPencereBekleyeniBirakmaz()
    {
        QStackedWidget yigin;
        auto nav = std::make_unique<KwNavigator>(&yigin);
        auto gorev = nav->push(sayfa("a"));
        // Destroying the navigator with a page still open has to finish its task; otherwise a
        // coroutine awaiting that page would stay suspended for good.
        nav.reset();
        QVERIFY(gorev.isReady());
    }
};

KAV_TEST(KwNavigatorTest)
#include "tst_KwNavigatorTest.moc"
