/*
 * Tests that an app bar shows its title as plain text and that four kinds of user input leave a
 * page. The navigation test pushes two pages on a navigator over a stacked widget, sends one input
 * per data row to the top page, and waits for the depth to fall from 2 to 1. The remaining page
 * then gets its own back rule, which must run instead of a pop.
 */
#include "KavTestRegistry.h"
#include "KwAppBar.h"
#include "KwNavigator.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QWidget *sayfa()
{
    auto *w = new QWidget;
    auto *k = new QVBoxLayout(w);
    k->addWidget(new KwAppBar(w, QStringLiteral("Sayfa")));
    k->addStretch(1);
    return w;
}
} // namespace

class KwAppBarTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A title holds a record's name from the service: shown as it is, never as markup.
    void baslikDuzMetin()
    {
        QWidget w;
        for (auto g : { KwAppBar::Gorunum::Sade, KwAppBar::Gorunum::Tema }) {
            auto *b = new KwAppBar(&w, QStringLiteral("<b>Ali</b> & Veli"), g);
            QCOMPARE(b->baslikEtiketi()->textFormat(), Qt::PlainText);
            QCOMPARE(b->baslikEtiketi()->text(), QStringLiteral("<b>Ali</b> & Veli"));
        }
    }

    void geriYollari_data()
    {
        QTest::addColumn<int>("yol"); // 0 arrow, 1 Escape, 2 Alt+Left, 3 mouse back button
        QTest::newRow("ok") << 0;
        QTest::newRow("escape") << 1;
        QTest::newRow("alt sol") << 2;
        QTest::newRow("fare geri") << 3;
    }

    void geriYollari()
    {
        QFETCH(int, yol);
        QStackedWidget pencere;
        KwNavigator nav(&pencere);
        pencere.resize(400, 300);
        // isVisible() is false for any child of a hidden window, so the arrow check below means
        // something only while the stack is shown.
        pencere.show();
        pencere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        auto alt = nav.push(sayfa());
        auto ust = nav.push(sayfa());
        QWidget *s = nav.ustSayfa();
        s->setFocus();
        switch (yol) {
        case 0:
            s->findChild<QToolButton *>("geriButonu")->click();
            break;
        case 1:
            QTest::keyClick(s, Qt::Key_Escape);
            break;
        case 2:
            QTest::keyClick(s, Qt::Key_Left, Qt::AltModifier);
            break;
        default:
            QTest::mouseClick(s, Qt::BackButton);
            break;
        }
        // Polled, so the pop may also finish in a later turn of the event loop.
        QTRY_COMPARE(nav.derinlik(), 1);
        QVERIFY(!QCoro::waitFor(ust).isValid());
        // The bottom route has no arrow; the page's own rule replaces the way back.
        QVERIFY(!nav.ustSayfa()->findChild<KwAppBar *>()->geriButonu()->isVisible());
        int soruldu = 0;
        // The rule only counts: one Escape must give soruldu 1 and leave the depth at 1.
        kwGeriKuraliKur(nav.ustSayfa(), [&soruldu] { ++soruldu; });
        QTest::keyClick(nav.ustSayfa(), Qt::Key_Escape);
        QCOMPARE(soruldu, 1);
        QCOMPARE(nav.derinlik(), 1);
        // Ends the bottom route first, since waitFor(alt) blocks until that push completes.
        nav.pop();
        QCoro::waitFor(alt);
    }
};

KAV_TEST(KwAppBarTest)
#include "tst_KwAppBarTest.moc"
