/*
 * Opens the kit's dialogs, loading overlay, pickers and message bars, presses keys and buttons on
 * them and checks what they answer. The usual path is to call the dialog, keep its task, find the
 * open dialog through KwTest, act on it, and then take the answer with bekle. Each test gets a new
 * window as parent, and cleanup closes any dialog a failed test left open before that window goes.
 * The style sheet, the picture getter and the language belong to the whole program, so the tests
 * that change them set them back. Focus checks wait, because activation comes through the event
 * loop.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwDialogs.h"
#include "KwNavigator.h"
#include "KwSaatSecici.h"
#include "KwSnackBar.h"
#include "KwTema.h"
#include "KwTestYardimcisi.h"
#include "Static.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QStackedWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QShortcut>
#include <optional>
#include <QToolButton>
#include <QHBoxLayout>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Turns the list's answer into a yes or no, so that kutularCerceveli can keep its four kinds of
// box in one variable. -1 from Escape and 0 both become false.
QCoro::Task<bool> secimdenCevap(QCoro::Task<int> secim)
{
    co_return co_await std::move(secim) > 0;
}

// A page closed without a result gives an invalid value, which reads as false. The task is taken
// by value, so it lives in this coroutine until it is done.
QCoro::Task<bool> sayfadanCevap(QCoro::Task<QVariant> sayfa)
{
    co_return (co_await std::move(sayfa)).toBool();
}

// Wraps an answer of any type in a QVariant, so that one data table can hold the expected results
// of dialogs with different return types.
template <typename T>
QCoro::Task<QVariant> degerOlarak(QCoro::Task<T> gorev)
{
    co_return QVariant::fromValue(co_await std::move(gorev));
}

// A void task leaves nothing to compare, so this fixed text stands for "it has ended".
QCoro::Task<QVariant> kapaninca(QCoro::Task<void> gorev)
{
    co_await std::move(gorev);
    co_return QVariant(QStringLiteral("kapandı"));
}

// A page in a dark colour, so that what is drawn over it can be told from it.
void koyuBoya(QWidget *w)
{
    // A plain widget paints its palette's Window colour when this is on. The grey value of the
    // colour below is (32 × 11 + 48 × 16 + 96 × 5) / 32 = 50, which the veil checks build on.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(0x20, 0x30, 0x60));
    w->setPalette(p);
}

} // namespace

class KwDialogsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> pencere;

private Q_SLOTS:
    // The size matters: the modal sizes and picture widths expected further down are worked out
    // from 1200 by 900.
    void init()
    {
        pencere = std::make_unique<QWidget>();
        pencere->resize(1200, 900);
        pencere->show();
    }

    void cleanup()
    {
        // done() also closes dialogs that do not react to Escape. Without it, a test that stopped
        // at a failed check would leave its dialog open for the next one.
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        // A failure here returns before the reset; the next init then replaces the window anyway.
        QVERIFY(KwTest::diyalogKalmadi());
        pencere.reset();
    }

    void alertButonlari_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QStringList>("butonlar");
        QTest::addColumn<QString>("basilan");
        QTest::addColumn<bool>("sonuc");
        // The button texts are compared in the order in which the dialog holds them, so "Evet" has
        // to come before "Hayır".
        QTest::newRow("confirm yes") << true << QStringList { "Evet", "Hayır" } << "Evet" << true;
        QTest::newRow("confirm no") << true << QStringList { "Evet", "Hayır" } << "Hayır" << false;
        QTest::newRow("plain ok") << false << QStringList { "Tamam" } << "Tamam" << true;
    }

    void alertButonlari()
    {
        QFETCH(bool, confirm);
        QFETCH(QStringList, butonlar);
        QFETCH(QString, basilan);
        QFETCH(bool, sonuc);
        KwDialogs dialogs;
        // The task runs up to its first wait as soon as it is called, so the dialog is already
        // open on the next line and needs no waiting.
        auto gorev = dialogs.showAlert(pencere.get(), "Başlık", "Mesaj", confirm);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QStringList gorulen;
        for (auto *b : d->findChildren<QAbstractButton *>())
            gorulen << b->text();
        QCOMPARE(gorulen, butonlar);
        QVERIFY(KwTest::metinler(d).contains("Mesaj"));
        QVERIFY(KwTest::butonaBas(basilan));
        QCOMPARE(bekle(std::move(gorev)), sonuc);
    }

    void alertEnterVarsayilanButonu_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirm: Enter is yes") << true;
        QTest::newRow("plain: Enter is ok") << false;
    }

    void alertEnterVarsayilanButonu()
    {
        QFETCH(bool, confirm);
        KwDialogs dialogs;
        auto gorev = dialogs.showAlert(pencere.get(), "Soru", "Mesaj", confirm);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        // The key goes to the dialog itself and not to a button, so it is the default button that
        // answers. It means yes in both kinds, unlike the delete question below.
        QTest::keyClick(d, Qt::Key_Return);
        QVERIFY(bekle(std::move(gorev)));
    }

    // Before a delete or a reset Enter and Escape both answer No; the Yes button still says yes.
    void silmeSorusuVarsayilanHayir_data()
    {
        QTest::addColumn<int>("tus");
        QTest::addColumn<QString>("buton");
        QTest::addColumn<bool>("sonuc");
        QTest::newRow("Enter") << int(Qt::Key_Return) << QString() << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << QString() << false;
        // A tus of 0 means that no key is sent and the named button is pressed instead.
        QTest::newRow("yes button") << 0 << "Evet" << true;
    }
    void silmeSorusuVarsayilanHayir()
    {
        QFETCH(int, tus);
        QFETCH(QString, buton);
        QFETCH(bool, sonuc);
        KwDialogs dialogs;
        auto gorev = dialogs.silmeSor(pencere.get(), "Uyarı", "Tüm veriler sıfırlanacaktır.");
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        // Key codes are not 0, so 0 is free to mark the button row.
        if (tus)
            QTest::keyClick(d, Qt::Key(tus));
        else
            QVERIFY(KwTest::butonaBas(buton));
        QCOMPARE(bekle(std::move(gorev)), sonuc);
    }

    // The text question: what was typed when Enter closed it, within its limit; a scripted
    // yes/no is not taken by it.
    void metinSor_data()
    {
        QTest::addColumn<int>("sinir");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("beklenen");
        // -1 sets no limit. With a limit of 5, "abcdefg" comes back as "abcde".
        QTest::newRow("typed") << -1 << "Ahmet Bey" << "Ahmet Bey";
        QTest::newRow("cut at the limit") << 5 << "abcdefg" << "abcde";
        QTest::newRow("nothing typed") << 5 << "" << "";
    }
    void metinSor()
    {
        QFETCH(int, sinir);
        QFETCH(QString, yazilan);
        QFETCH(QString, beklenen);
        KwBetik betik;
        // This answer waits in the script's queue. The text question must leave it there, so one
        // is still waiting at the end.
        betik.onay(false);
        KwDialogs dialogs;
        auto gorev = dialogs.metinSor(pencere.get(), "Teslim edilen", QString(), sinir);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        auto *alan = d->findChild<QLineEdit *>();
        QVERIFY(alan);
        // Sent key by key to the field, so the limit acts as it would on a person typing.
        QTest::keyClicks(alan, yazilan);
        QTest::keyClick(alan, Qt::Key_Return);
        QCOMPARE(bekle(std::move(gorev)), beklenen);
        QCOMPARE(betik.bekleyen(), 1);
    }

    void alertBaslikYoksaBaslikAlaniYok()
    {
        KwDialogs dialogs;
        auto gorev = dialogs.showAlert(pencere.get(), QString(), "Mesaj", false);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        // Without a title the label is not created at all, rather than left empty and taking up
        // room.
        QVERIFY(!d->findChild<QLabel *>("kwDiyalogBaslik"));
        QVERIFY(KwTest::butonaBas("Tamam"));
        QVERIFY(bekle(std::move(gorev)));
    }

    // An alert often shows the service's own message: markup in it is shown as it is.
    void alertMetniDuzMetin()
    {
        KwDialogs dialogs;
        auto gorev = dialogs.showAlert(pencere.get(), "<b>Hata</b>", "<a href='x'>Stok</a> <img src='y'>", false);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        // No label in the dialog may be showing rich text; the message is then compared character
        // by character, with its tags.
        QCOMPARE(KwTest::zenginEtiketler(d), QStringList());
        QCOMPARE(d->findChild<QLabel *>("kwDiyalogMesaj")->text(), QString("<a href='x'>Stok</a> <img src='y'>"));
        QVERIFY(KwTest::butonaBas("Tamam"));
        QVERIFY(bekle(std::move(gorev)));
    }

    // Over a white page an alert, a question and a list of choices show an edge all round,
    // darker than the page and their own inside: with no window manager drawing one they
    // would read as part of the page.
    void kutularCerceveli_data()
    {
        QTest::addColumn<int>("tur");
        QTest::newRow("alert") << 0;
        QTest::newRow("delete question") << 1;
        QTest::newRow("choice list") << 2;
        // a page paints its own background over the whole box it is given
        QTest::newRow("page in a modal") << 3;
    }
    void kutularCerceveli()
    {
        QFETCH(int, tur);
        // The style is set for the whole application, so the last line of the test takes it off
        // again.
        qApp->setStyleSheet(KwTema::stilSayfasi());
        // A white window is the hard case: a light box without an edge could not be told from it.
        QPalette beyaz = pencere->palette();
        beyaz.setColor(QPalette::Window, Qt::white);
        pencere->setPalette(beyaz);
        pencere->setAutoFillBackground(true);
        KwDialogs dialogs;
        const QVariantList secenekler { QVariantMap { { "ID", 1 }, { "NAME", "Türkçe" } },
            QVariantMap { { "ID", 2 }, { "NAME", "English" } } };
        // Handed to a dialog in the last kind alone; in the other three nothing takes it over, so
        // it is deleted further down.
        auto *sayfa = new QWidget;
        sayfa->setPalette(beyaz);
        sayfa->setAutoFillBackground(true);
        // All branches of the choice must have one type, a task of bool, which is why the list and
        // the page go through the small wrappers above.
        auto gorev = tur == 0 ? dialogs.showAlert(pencere.get(), "Uyarı", "Kayıt yapılamadı.", false)
            : tur == 1        ? dialogs.silmeSor(pencere.get(), "Uyarı", "Silinsin mi?")
            : tur == 2        ? secimdenCevap(dialogs.showRadioAlert(pencere.get(), "Dil", secenekler, 1))
                              : sayfadanCevap(dialogs.showPageInModal(pencere.get(), sayfa, true, true));
        if (tur != 3)
            delete sayfa;
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QTRY_VERIFY(d->isVisible());
        const QImage resim = d->grab().toImage();
        const int w = resim.width(), h = resim.height();
        // Taken 6 pixels in at half the height, past the edge but still near it, so it shows the
        // box's own inside.
        const QRgb ic = resim.pixel(6, h / 2);
        QVERIFY2(qGray(ic) > 230, "the box is light inside");
        // The outermost pixel at the middle of each side, away from the corners.
        const QList<QPoint> kenarlar { { 0, h / 2 }, { w - 1, h / 2 }, { w / 2, 0 }, { w / 2, h - 1 } };
        // With an inside of 255 an edge pixel has to be darker than 195.
        for (const QPoint &k : kenarlar)
            QVERIFY2(qGray(resim.pixel(k)) < qGray(ic) - 60, qPrintable(QStringLiteral("no edge at %1,%2").arg(k.x()).arg(k.y())));
        // Closes all four kinds the same way. The answer does not matter here, but the task must
        // end before the test does.
        d->reject();
        bekle(std::move(gorev));
        qApp->setStyleSheet(QString());
    }

    void alertEscapeIleKapanmazBaskaYerdenKapaninHayir()
    {
        KwDialogs dialogs;
        auto gorev = dialogs.showAlert(pencere.get(), "Soru", "Emin misiniz?", true);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QTest::keyClick(d, Qt::Key_Escape);
        // Leaves time for a wrong close to happen before the dialog is checked.
        QTest::qWait(20);
        QVERIFY(d->isVisible());
        QVERIFY(!gorev.isReady());
        // Closed by code and not by one of its buttons, the question counts as answered with no.
        d->reject();
        QCOMPARE(bekle(std::move(gorev)), false);
    }

    // The overlay's owner closes only its own overlay, never a dialog opened above it.
    void yuklemeKapatmaUstekiDiyalogaDokunmaz()
    {
        // Two instances, because an overlay belongs to the instance that showed it and
        // closeLoading must act on that one alone.
        KwDialogs sahibi, baska;
        sahibi.showLoading(pencere.get(), "Yükleniyor");
        QDialog *yukleme = KwTest::acikDiyalog();
        QVERIFY(yukleme);
        QCOMPARE(yukleme->objectName(), QString("kwYukleme"));
        QVERIFY(KwTest::metinler(yukleme).contains("Yükleniyor"));
        // The overlay stays on Escape; its owner has to close it.
        QTest::keyClick(yukleme, Qt::Key_Escape);
        QVERIFY(yukleme->isVisible());

        auto gorev = baska.showAlert(pencere.get(), "Uyarı", "Üstte", false);
        QDialog *alert = KwTest::acikDiyalog();
        QCOMPARE(alert->objectName(), QString("kwAlert"));
        // The overlay may be deleted when it closes, so it is watched through a QPointer instead
        // of the bare pointer.
        QPointer<QDialog> yuklemeP = yukleme;
        sahibi.closeLoading(pencere.get());
        QTRY_VERIFY(!yuklemeP || !yuklemeP->isVisible());
        QVERIFY(alert->isVisible());
        sahibi.closeLoading(pencere.get()); // a second close has nothing left to close
        baska.closeLoading(pencere.get()); // nor does an instance that showed no overlay
        QVERIFY(alert->isVisible());
        // The alert must not merely stay visible: its question has to be unanswered too.
        QVERIFY(!gorev.isReady());
        QVERIFY(KwTest::butonaBas("Tamam", alert));
        QVERIFY(bekle(std::move(gorev)));
    }

    // The loading overlay takes every click and key of the window it covers, the page's
    // shortcuts included, until it closes; then they reach the page again. It is drawn by the
    // window as a veil over the page: a window of its own would need a compositor to blend.
    void yuklemeSayfayiKapatir_data()
    {
        QTest::addColumn<bool>("modalUstte"); // a modal page is open when the overlay comes
        QTest::newRow("over the window") << false;
        QTest::newRow("over a modal page on top") << true;
    }
    void yuklemeSayfayiKapatir()
    {
        QFETCH(bool, modalUstte);
        qApp->setStyleSheet(KwTema::stilSayfasi());
        auto *sayfa = new QWidget;
        sayfa->setAutoFillBackground(true);
        QPalette p = sayfa->palette();
        p.setColor(QPalette::Window, QColor(0x20, 0x30, 0x60));
        sayfa->setPalette(p);
        auto *dugme = new QPushButton("Kaydet", sayfa);
        auto *alan = new QLineEdit(sayfa);
        auto *kolon = new QVBoxLayout(sayfa);
        kolon->addWidget(dugme);
        kolon->addWidget(alan);
        // Pushes the button and the field to the top, which leaves plain page colour at the bottom
        // for the colour check.
        kolon->addStretch();
        int basildi = 0, kisayol = 0;
        connect(dugme, &QPushButton::clicked, sayfa, [&] { ++basildi; });
        auto *kisa = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), sayfa);
        connect(kisa, &QShortcut::activated, sayfa, [&] { ++kisayol; });
        KwDialogs dialogs;
        // Filled when the page sits in a modal and empty otherwise; the checks further down use
        // that to tell the two cases apart.
        std::optional<QCoro::Task<QVariant>> modal;
        QWidget *kok = pencere.get();
        if (modalUstte) {
            modal.emplace(dialogs.showPageInModal(pencere.get(), sayfa));
            // In this case the window to be covered is the dialog, although showLoading is still
            // given the main window: the overlay has to find the window on top.
            kok = KwTest::acikDiyalog();
            QVERIFY(kok);
        } else {
            (new QVBoxLayout(pencere.get()))->addWidget(sayfa);
        }
        kok->activateWindow();
        // Key presses and the shortcut reach the page only in an active window, so without this
        // the later zeros could come from a missing activation.
        QVERIFY(QTest::qWaitForWindowActive(kok));
        alan->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), alan);
        // The middle of the page, 10 pixels above its lower edge, where the stretch leaves it
        // empty; turned into the covering window's coordinates for the pictures.
        const QPoint bos = sayfa->mapTo(kok, QPoint(sayfa->width() / 2, sayfa->height() - 10));
        // Taken before the overlay opens, to compare the same pixel with and without the veil.
        const QColor sayfaRengi = kok->grab().toImage().pixelColor(bos);

        dialogs.showLoading(pencere.get(), "Yükleniyor");
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QCOMPARE(d->objectName(), QString("kwYukleme"));
        QVERIFY(d->isVisible());
        QVERIFY(KwTest::metinler(d).contains("Yükleniyor"));
        // Were the overlay a window of its own, window() would give the overlay itself. With the
        // geometry check it shows a child that covers the whole of its window.
        QCOMPARE(d->window(), kok);
        QCOMPARE(d->geometry(), kok->rect());
        // the window's own picture holds the veil: the page under it shows lighter
        QVERIFY(qGray(kok->grab().toImage().pixel(bos)) > qGray(sayfaRengi.rgb()) + 60);

        // The button's middle in the window's coordinates; the same point is clicked again once
        // the overlay has gone.
        const QPoint dugmede = dugme->mapTo(kok, dugme->rect().center());
        // Sent to the window and not to the button, so that Qt picks the receiver as it does for
        // real input. A click sent straight to the button would go round the overlay.
        QTest::mouseClick(kok->windowHandle(), Qt::LeftButton, {}, dugmede);
        QTest::keyClick(kok->windowHandle(), Qt::Key_A);
        alan->setFocus(); // moved there meanwhile: still not the page's
        QTest::keyClicks(alan, "cd");
        QTest::keyClick(alan, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(kok->windowHandle(), Qt::Key_Escape);
        // The click, the letters and the shortcut each have their own trace, and all three must
        // still be empty.
        QCOMPARE(basildi, 0);
        QCOMPARE(alan->text(), QString());
        QCOMPARE(kisayol, 0);
        QVERIFY(d->isVisible());
        if (modal)
            QVERIFY(!modal->isReady());

        QPointer<QDialog> dp = d;
        // Called without a window this time; the instance itself knows its overlay.
        dialogs.closeLoading();
        QTRY_VERIFY(!dp || !dp->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), alan);
        // The same click as before now counts, which shows that the overlay stopped it and not a
        // wrong position.
        QTest::mouseClick(kok->windowHandle(), Qt::LeftButton, {}, dugmede);
        QCOMPARE(basildi, 1);
        alan->setFocus();
        QTest::keyClicks(alan, "ef");
        QCOMPARE(alan->text(), QString("ef"));
        QTest::keyClick(alan, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(kisayol, 1);
        // The page's modal is still open, so it is closed here and its task brought to an end.
        if (modal) {
            static_cast<QDialog *>(kok)->reject();
            bekle(std::move(*modal));
        }
        qApp->setStyleSheet(QString());
    }

    // Once an alert, the loading overlay or a modal page closes, the keys go back where they
    // were: the page's back key works at once, without a click into the page.
    void kapanincaOdakGeriGelir_data()
    {
        QTest::addColumn<int>("tur");
        QTest::newRow("alert") << 0;
        QTest::newRow("loading overlay") << 1;
        QTest::newRow("modal page") << 2;
    }
    void kapanincaOdakGeriGelir()
    {
        QFETCH(int, tur);
        // Drops the window from init, so that activation can go back to no other window than ana.
        pencere.reset();
        QMainWindow ana;
        auto *yigin = new QStackedWidget;
        ana.setCentralWidget(yigin);
        KwNavigator nav(yigin);
        // Lies under the page, so that the back key has somewhere to go: the depth falls from 2 to
        // 1.
        auto altGorev = nav.push(new QLabel("alt"), "/alt");
        auto *sayfa = new QWidget;
        auto *alan = new QLineEdit(sayfa);
        auto *digeri = new QLineEdit(sayfa);
        new QVBoxLayout(sayfa);
        sayfa->layout()->addWidget(alan);
        sayfa->layout()->addWidget(digeri);
        auto gorev = nav.push(sayfa, "/sayfa");
        ana.resize(800, 600);
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        ana.activateWindow();
        // The second field and not the first, so that a focus merely put on the page's first field
        // would not pass.
        digeri->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), digeri);

        KwDialogs dialogs;
        if (tur == 0) {
            auto alert = dialogs.showAlert(sayfa, "Uyarı", "Kaydedildi", false);
            QDialog *d = KwTest::acikDiyalog();
            QVERIFY(d);
            // The keys have to be in the alert first, otherwise their return could not be seen.
            QTRY_VERIFY(QApplication::focusWidget() && d->isAncestorOf(QApplication::focusWidget()));
            QVERIFY(KwTest::butonaBas("Tamam", d));
            QVERIFY(bekle(std::move(alert)));
        } else if (tur == 1) {
            dialogs.showLoading(sayfa, "Yükleniyor");
            QDialog *d = KwTest::acikDiyalog();
            QVERIFY(d);
            // The overlay holds the keys itself, unlike the alert, where a widget inside it has
            // them.
            QTRY_COMPARE(QApplication::focusWidget(), d);
            QPointer<QDialog> dp = d;
            dialogs.closeLoading(sayfa);
            QTRY_VERIFY(!dp || !dp->isVisible());
        } else {
            auto *ic = new QLineEdit;
            auto modal = dialogs.showPageInModal(sayfa, ic);
            QDialog *d = KwTest::acikDiyalog();
            QVERIFY(d);
            ic->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), ic);
            // The modal page is closed by a key and not by code, so this also shows that the first
            // Escape ends the modal alone: the page below has to keep the focus.
            QTest::keyClick(ic, Qt::Key_Escape);
            QTRY_VERIFY(modal.isReady());
        }
        QTRY_COMPARE(QApplication::focusWidget(), digeri);
        QCOMPARE(QApplication::activeWindow(), &ana);
        // Sent to whatever has the focus now. It must reach the page, which then leaves the
        // navigator.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(nav.derinlik(), 1);
        QVERIFY(KwTest::diyalogKalmadi());
    }

    // The alert's choice opens another page before the alert goes: the page that had the keys
    // is hidden, and the window still takes them, so the new page's back key works at once.
    void secimYeniSayfaAcarsaPencereTusAlir()
    {
        pencere.reset();
        QMainWindow ana;
        auto *yigin = new QStackedWidget;
        ana.setCentralWidget(yigin);
        KwNavigator nav(yigin);
        auto altGorev = nav.push(new QLabel("alt"), "/alt");
        auto *sayfa = new QWidget;
        auto *alan = new QLineEdit(sayfa);
        new QVBoxLayout(sayfa);
        sayfa->layout()->addWidget(alan);
        auto gorev = nav.push(sayfa, "/sayfa");
        ana.resize(800, 600);
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        ana.activateWindow();
        // This field loses its page while the alert is open, so the focus cannot simply be handed
        // back to it afterwards.
        alan->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), alan);

        KwDialogs dialogs;
        auto alert = dialogs.showAlert(sayfa, "Uyarı", "İncele", false);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QTRY_COMPARE(QApplication::activeWindow(), d);
        // Pushed while the alert is still open. The depth goes to 3, and the page that had the
        // keys is now covered by the new one.
        auto yeniGorev = nav.push(new QLabel("yeni"), "/yeni");
        QCOMPARE(nav.derinlik(), 3);
        QVERIFY(KwTest::butonaBas("Tamam", d));
        QVERIFY(bekle(std::move(alert)));
        QTRY_COMPARE(QApplication::activeWindow(), &ana);
        // There may be no focus widget, as the one from before is hidden; the key then goes to the
        // window itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &ana, Qt::Key_Escape);
        // The new page alone is left by the key, so the depth goes from 3 to 2.
        QTRY_COMPARE(nav.derinlik(), 2);
        QVERIFY(KwTest::diyalogKalmadi());
    }

    void radyoListesi_data()
    {
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<bool>("tamamaBas");
        QTest::addColumn<int>("sonuc");
        // data is the ID chosen at the start. OK gives the ID of the current choice, and Escape
        // gives -1 even after another row was picked.
        QTest::newRow("escape gives -1") << QVariant(2) << QString() << false << -1;
        QTest::newRow("ok without choice keeps data") << QVariant(2) << QString() << true << 2;
        // No choice at the start reads as 0, which OK returns; it is not mixed up with the -1 of
        // Escape.
        QTest::newRow("empty data reads as 0") << QVariant() << QString() << true << 0;
        QTest::newRow("chosen row") << QVariant(2) << QString("Üç") << true << 3;
        QTest::newRow("chosen then escape") << QVariant(2) << QString("Üç") << false << -1;
    }

    void radyoListesi()
    {
        QFETCH(QVariant, data);
        QFETCH(QString, secilen);
        QFETCH(bool, tamamaBas);
        QFETCH(int, sonuc);
        // The IDs differ from the rows' positions by one, so a result of 3 for "Üç" is its ID and
        // not its index, 2.
        const QVariantList items { QVariantMap { { "ID", 1 }, { "NAME", "Bir" } },
            QVariantMap { { "ID", 2 }, { "NAME", "İki" } }, QVariantMap { { "ID", 3 }, { "NAME", "Üç" } } };
        KwDialogs dialogs;
        auto gorev = dialogs.showRadioAlert(pencere.get(), "Seçim", items, data);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        if (!secilen.isEmpty())
            QVERIFY(KwTest::butonaBas(secilen));
        if (tamamaBas)
            QVERIFY(KwTest::butonaBas("Tamam"));
        else
            QTest::keyClick(d, Qt::Key_Escape);
        QCOMPARE(bekle(std::move(gorev)), sonuc);
    }

    void snackBarOncekiniKaldirirVeOdagiAlmaz()
    {
        auto *alan = new QLineEdit(pencere.get());
        alan->show();
        pencere->activateWindow();
        alan->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), alan);

        // With 5000 ms to run, this bar cannot end by its own time during the test: if it is ready
        // soon, the second bar ended it.
        auto ilk = KwDialogs::snackBar("Birinci", "ilk mesaj", 5000);
        QPointer<KwSnackBar> birinci = KwSnackBar::gorunen();
        QVERIFY(birinci && birinci->isVisible());
        auto ikinci = KwDialogs::snackBar("İkinci", QString(), 300);
        // Checked with no waiting: the first task must be ready as soon as the second bar is up.
        QVERIFY(ilk.isReady());
        QVERIFY(!birinci || !birinci->isVisible());
        KwSnackBar *bar = KwSnackBar::gorunen();
        QVERIFY(bar && bar->isVisible());
        QVERIFY(KwTest::metinler(bar).contains("İkinci"));
        // An empty message makes no label, and the title stands alone with the line.
        QVERIFY(!bar->findChild<QLabel *>("kwSnackMesaj"));
        QVERIFY(bar->findChild<QFrame *>("kwSnackCizgi"));
        // The bar appears over a page where someone may be typing, so the field must keep the
        // keys; the letters typed next confirm it.
        QCOMPARE(QApplication::focusWidget(), alan);
        QTest::keyClicks(alan, "ab");
        QCOMPARE(alan->text(), QString("ab"));
        // Half of the bar's 300 ms, so it must still be there; after that it ends by itself.
        QTest::qWait(150);
        QVERIFY(!ikinci.isReady());
        bekle(std::move(ikinci));
        QVERIFY(!KwSnackBar::gorunen());
    }

    // A failure's message is three lines (what failed, why, what was kept): each is drawn on
    // a line of its own, none run into the next.
    void snackBarSatirlariAyri()
    {
        auto g = KwDialogs::snackBar("Uyarı", "Kayıt yapılamadı.\nServise bağlanılamadı.\nHiçbir şey kaydedilmedi.", 5000);
        KwSnackBar *bar = KwSnackBar::gorunen();
        QVERIFY(bar);
        auto *mesaj = bar->findChild<QLabel *>("kwSnackMesaj");
        QVERIFY(mesaj);
        const int satir = mesaj->fontMetrics().lineSpacing();
        // Four lines high for three lines of text, so the last band has to stay empty. The width
        // keeps each of them from wrapping.
        mesaj->resize(600, satir * 4);
        const QImage resim = mesaj->grab().toImage();
        // The lower right corner holds no text, so its colour serves as the background.
        const QRgb zemin = resim.pixel(resim.width() - 1, resim.height() - 1);
        // Tells whether anything is drawn in one band. With a line spacing of 20, band 1 covers
        // rows 20 to 39; a row past the image is not read.
        const auto murekkepli = [&](int bant) {
            for (int y = bant * satir; y < (bant + 1) * satir && y < resim.height(); ++y)
                for (int x = 0; x < resim.width(); ++x)
                    if (resim.pixel(x, y) != zemin)
                        return true;
            return false;
        };
        QVERIFY(murekkepli(0));
        QVERIFY(murekkepli(1));
        QVERIFY(murekkepli(2));
        // Ink here would mean that the text takes more than three lines or does not start at the
        // top.
        QVERIFY(!murekkepli(3));
        bar->kapat();
        bekle(std::move(g));
    }

    void modalSayfaBoyutu_data()
    {
        QTest::addColumn<QSize>("pencere");
        QTest::addColumn<bool>("big");
        QTest::addColumn<QRect>("alan");
        // A third of the width and two thirds of the height: 1200 by 900 gives 400 by 600, with a
        // left edge at (1200 - 400) / 2 = 400.
        QTest::newRow("normal") << QSize(1200, 900) << false << QRect(400, 150, 400, 600);
        // Three fifths of the width and three quarters of the height, 720 by 675, with a left edge
        // at (1200 - 720) / 2 = 240.
        QTest::newRow("big") << QSize(1200, 900) << true << QRect(240, 113, 720, 675);
        QTest::newRow("small window") << QSize(600, 600) << false << QRect(200, 100, 200, 400);
    }

    void modalSayfaBoyutu()
    {
        // This local size hides the window member of the same name for the rest of the test.
        QFETCH(QSize, pencere);
        QFETCH(bool, big);
        QFETCH(QRect, alan);
        // The size and the left edge are what is compared.
        QCOMPARE(KwDialogs::modalSayfaAlani(pencere, big).size(), alan.size());
        QCOMPARE(KwDialogs::modalSayfaAlani(pencere, big).left(), alan.left());
    }

    void modalSayfaSonucu()
    {
        KwDialogs dialogs;
        auto *sayfa = new QWidget;
        auto gorev = dialogs.showPageInModal(pencere.get(), sayfa);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        // Matches the "normal" row above for the 1200 by 900 window from init.
        QCOMPARE(d->size(), QSize(400, 600));
        // Closes the dialog from the page's side; the value given here becomes the result of the
        // task.
        kwSayfaKapat(sayfa, 42);
        QCOMPARE(bekle(std::move(gorev)), QVariant(42));

        auto ikinci = dialogs.showPageInModal(pencere.get(), new QWidget);
        QTest::keyClick(KwTest::acikDiyalog(), Qt::Key_Escape);
        QVERIFY(!bekle(std::move(ikinci)).isValid());

        // The last argument forbids dismissing the page: Escape does nothing, while reject() from
        // code still closes it without a result.
        auto ucuncu = dialogs.showPageInModal(pencere.get(), new QWidget, false);
        QDialog *kapanmaz = KwTest::acikDiyalog();
        QTest::keyClick(kapanmaz, Qt::Key_Escape);
        QTest::qWait(20);
        QVERIFY(!ucuncu.isReady());
        kapanmaz->reject();
        QVERIFY(!bekle(std::move(ucuncu)).isValid());
    }

    // The keys go to a page shown in a modal at once, whatever had them below: its first
    // Escape closes it.
    void modalSayfaOdagiAlir()
    {
        auto *alt = new QLineEdit(pencere.get());
        alt->show();
        pencere->activateWindow();
        alt->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), alt);
        KwDialogs dialogs;
        auto *sayfa = new QWidget;
        // A label takes no focus by itself, so the page has no field the keys could go to and the
        // dialog has to see to it.
        new QLabel(QStringLiteral("Bildirim"), sayfa);
        auto gorev = dialogs.showPageInModal(pencere.get(), sayfa);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QTRY_VERIFY(QApplication::focusWidget() == d || d->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!bekle(std::move(gorev)).isValid());
    }

    // Enter in a text field of a page shown in a modal presses none of the page's buttons,
    // whichever had the focus before; the field still gets its Enter.
    void modalSayfadaEnterDugmeyeBasmaz()
    {
        KwDialogs dialogs;
        auto *sayfa = new QWidget;
        auto *kolon = new QVBoxLayout(sayfa);
        auto *sil = new QPushButton(QStringLiteral("Sil"));
        auto *alan = new QLineEdit;
        kolon->addWidget(sil);
        kolon->addWidget(alan);
        int silinen = 0, girilen = 0;
        QObject::connect(sil, &QPushButton::clicked, [&] { ++silinen; });
        QObject::connect(alan, &QLineEdit::returnPressed, [&] { ++girilen; });
        auto gorev = dialogs.showPageInModal(pencere.get(), sayfa);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        // Push buttons in a QDialog are auto-default, so one that had the focus could be the one
        // Enter presses. Moving on to the field sets up just that case.
        sil->setFocus();
        alan->setFocus();
        // Return is the main key and Enter the one on the number pad. Both are sent, so the field
        // must report two.
        QTest::keyClick(alan, Qt::Key_Return);
        QTest::keyClick(alan, Qt::Key_Enter);
        QCOMPARE(girilen, 2);
        QCOMPARE(silinen, 0);
        QVERIFY(!gorev.isReady());
        // The button does work when it is clicked, so the 0 above is not down to a dead button.
        QTest::mouseClick(sil, Qt::LeftButton);
        QCOMPARE(silinen, 1);
        kwSayfaKapat(sayfa, 1);
        QCOMPARE(bekle(std::move(gorev)), QVariant(1));
    }

    // A page shown in a modal leaves by Escape and Alt+Left from one of its fields or its
    // list (which takes Left for itself), with no result; a dialog that may not be dismissed
    // stays for both.
    void modalSayfaGeriTuslari_data()
    {
        QTest::addColumn<int>("tus");
        QTest::addColumn<int>("degistirici");
        QTest::addColumn<bool>("kapatilabilir");
        QTest::addColumn<QString>("odakta"); // what has the keys: a field, a list or a button
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true << "alan";
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier) << true << "alan";
        QTest::newRow("Alt+Left in a list") << int(Qt::Key_Left) << int(Qt::AltModifier) << true << "liste";
        QTest::newRow("Alt+Left on a button") << int(Qt::Key_Left) << int(Qt::AltModifier) << true << "dugme";
        QTest::newRow("Escape, not dismissible") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false << "alan";
        QTest::newRow("Alt+Left, not dismissible") << int(Qt::Key_Left) << int(Qt::AltModifier) << false << "alan";
        QTest::newRow("Alt+Left in a list, not dismissible")
            << int(Qt::Key_Left) << int(Qt::AltModifier) << false << "liste";
        QTest::newRow("Alt+Left on a button, not dismissible")
            << int(Qt::Key_Left) << int(Qt::AltModifier) << false << "dugme";
    }
    void modalSayfaGeriTuslari()
    {
        QFETCH(int, tus);
        QFETCH(int, degistirici);
        QFETCH(bool, kapatilabilir);
        QFETCH(QString, odakta);
        KwDialogs dialogs;
        auto *sayfa = new QWidget;
        auto *kolon = new QVBoxLayout(sayfa);
        auto *alan = new QLineEdit;
        auto *liste = new QListWidget;
        // With rows in it, the list is a widget that has its own use for the Left key.
        liste->addItems({ QStringLiteral("Tümü"), QStringLiteral("GIDA") });
        auto *dugmeler = new QWidget;
        auto *satir = new QHBoxLayout(dugmeler);
        auto *yenile = new QToolButton;
        yenile->setFocusPolicy(Qt::StrongFocus);
        // A second button beside the first. This one gets the focus, so a Left key taken as an
        // arrow would have a neighbour to move to.
        auto *kaydet = new QToolButton;
        kaydet->setFocusPolicy(Qt::StrongFocus);
        satir->addWidget(yenile);
        satir->addWidget(kaydet);
        kolon->addWidget(alan);
        kolon->addWidget(liste);
        kolon->addWidget(dugmeler);
        auto gorev = dialogs.showPageInModal(pencere.get(), sayfa, kapatilabilir);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        // The casts give the branches one common pointer type, which the conditional operator
        // needs.
        QWidget *odak = odakta == QLatin1String("liste") ? static_cast<QWidget *>(liste)
            : odakta == QLatin1String("dugme")           ? static_cast<QWidget *>(kaydet)
                                                         : alan;
        odak->setFocus();
        QTest::keyClick(odak, Qt::Key(tus), Qt::KeyboardModifiers(degistirici));
        if (kapatilabilir) {
            QTRY_VERIFY(gorev.isReady());
            QCOMPARE(bekle(std::move(gorev)), QVariant());
        } else {
            // Lets events that are still waiting run, so that a wrong close would show in the
            // checks after it.
            QCoreApplication::processEvents();
            QVERIFY(!gorev.isReady());
            QVERIFY(d->isVisible());
            // Escape and Alt+Left are both refused here, so the page itself ends the dialog and
            // its value comes back.
            kwSayfaKapat(sayfa, 1);
            QCOMPARE(bekle(std::move(gorev)), QVariant(1));
        }
    }

    // A page opened from a modal takes its room from the program's window, not from the
    // modal it was opened over (a picker from a small editor was a third of its width).
    void modaldenAcilanSayfaPencereyeGore()
    {
        KwDialogs dialogs;
        auto *editor = new QWidget;
        auto *alan = new QLineEdit(editor);
        auto ilk = dialogs.showPageInModal(pencere.get(), editor, true);
        QDialog *d1 = KwTest::acikDiyalog();
        QVERIFY(d1);
        auto *secici = new QLabel(QStringLiteral("liste"));
        // Opened from a field inside the first modal, as a page's own code would do it.
        auto ikinci = dialogs.showPageInModal(alan, secici, true);
        QDialog *d2 = KwTest::acikDiyalog();
        QVERIFY(d2 && d2 != d1);
        // Both are 720 wide, three fifths of the window's 1200. Measured from the first modal, the
        // second would be 720 × 0.6 = 432.
        QCOMPARE(d2->width(), d1->width());
        // The upper dialog goes first; the one below must still be open and able to give its own
        // result.
        kwSayfaKapat(secici, 2);
        QCOMPARE(bekle(std::move(ikinci)), QVariant(2));
        kwSayfaKapat(editor, 1);
        QCOMPARE(bekle(std::move(ilk)), QVariant(1));
    }

    void altSayfaOnayVeYenileme()
    {
        KwDialogs dialogs;
        int kurulum = 0;
        std::function<void()> yenile;
        // The builder makes the content each time it is needed and is handed a function that asks
        // for a rebuild, which the test keeps so that it can call it from outside.
        auto gorev = dialogs.showBottomModal(pencere.get(), [&](const std::function<void()> &y) {
            ++kurulum;
            yenile = y;
            return new QLabel(QStringLiteral("içerik %1").arg(kurulum));
        });
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QVERIFY(KwTest::metinler(d).contains("Filtre"));
        yenile();
        // The rebuild happens inside the call to yenile, so the count is checked without waiting.
        QCOMPARE(kurulum, 2);
        // The old content has to go as well as the new one appear; it may be removed a little
        // later, hence the wait.
        QTRY_VERIFY(KwTest::metinler(d).contains("içerik 2") && !KwTest::metinler(d).contains("içerik 1"));
        QTest::mouseClick(d->findChild<QAbstractButton *>("onayButonu"), Qt::LeftButton);
        QCOMPARE(bekle(std::move(gorev)), QVariant(true));

        auto bos = dialogs.showBottomModal(pencere.get(), [](const std::function<void()> &) { return new QLabel; });
        // Leaving by Escape gives an invalid value, which a caller can tell from the true of the
        // confirm button.
        QTest::keyClick(KwTest::acikDiyalog(), Qt::Key_Escape);
        QVERIFY(!bekle(std::move(bos)).isValid());
    }

    void tarihSecici()
    {
        KwDialogs dialogs;
        auto gorev = dialogs.dateTimePicker(pencere.get());
        QDialog *d = KwTest::acikDiyalog();
        auto *takvim = d->findChild<QCalendarWidget *>();
        QVERIFY(takvim);
        // The limits are part of the picker: nothing before 2015 and nothing after the first day
        // of 2101 can be chosen.
        QCOMPARE(takvim->minimumDate(), QDate(2015, 1, 1));
        QCOMPARE(takvim->maximumDate(), QDate(2101, 1, 1));
        QCOMPARE(takvim->selectedDate(), QDate::currentDate());
        QVERIFY(KwTest::metinler(d).contains("Tarih Seçiniz"));
        // Selecting a day does not close the picker; the result is taken when the button is
        // pressed.
        takvim->setSelectedDate(QDate(2024, 3, 5));
        QVERIFY(KwTest::butonaBas("Seç"));
        QCOMPARE(bekle(std::move(gorev)), std::optional<QDate>(QDate(2024, 3, 5)));

        auto iptal = dialogs.dateTimePicker(pencere.get());
        QVERIFY(KwTest::butonaBas("İptal"));
        // Cancel gives an empty optional and not the date the picker opened with.
        QCOMPARE(bekle(std::move(iptal)), std::optional<QDate>());
    }

    // The picker names months and days in the chosen language.
    void tarihSeciciDilde_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("aralik");
        QTest::newRow("Turkish") << "tr" << "Aralık";
        QTest::newRow("English") << "en" << "December";
    }
    void tarihSeciciDilde()
    {
        QFETCH(QString, dil);
        QFETCH(QString, aralik);
        QVERIFY(Static::dilDosyasiYukle(dil));
        // A failed check returns from the test at once, so the guard is what brings Turkish back
        // for the tests after it.
        auto geri = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        KwDialogs dialogs;
        auto gorev = dialogs.dateTimePicker(pencere.get());
        QDialog *d = KwTest::acikDiyalog();
        auto *takvim = d->findChild<QCalendarWidget *>();
        QVERIFY(takvim);
        // Months count from 1 here, so 12 is December.
        QCOMPARE(takvim->locale().standaloneMonthName(12), aralik);
        d->reject();
        QCOMPARE(bekle(std::move(gorev)), std::optional<QDate>());
    }

    void saatSecici()
    {
        auto gorev = KwSaatSecici::saatSec(pencere.get(), QTime(23, 10), "Saat Seç");
        QDialog *d = KwTest::acikDiyalog();
        auto *saat = d->findChild<QTimeEdit *>();
        QVERIFY(saat);
        // The picker opens on the time it is given, not on the current one.
        QCOMPARE(saat->time(), QTime(23, 10));
        QVERIFY(KwTest::metinler(d).contains("Saat Seç"));
        saat->setTime(QTime(7, 45));
        QVERIFY(KwTest::butonaBas("Seç"));
        QCOMPARE(bekle(std::move(gorev)), std::optional<QTime>(QTime(7, 45)));

        auto iptal = KwSaatSecici::saatSec(pencere.get(), QTime(6, 0), "Saat Seç");
        QVERIFY(KwTest::butonaBas("İptal"));
        // As with the date, cancel gives an empty optional, so the 6:00 handed in must not come
        // back as an answer.
        QCOMPARE(bekle(std::move(iptal)), std::optional<QTime>());
    }

    void islemMenusu()
    {
        KwDialogs dialogs;
        // Collects the actions in the order they come in, so a single comparison checks both which
        // ones were sent and their order.
        QList<enmIslemMenu> eylemler;
        auto gorev = dialogs.islemMenu("Kayıt", new QLabel("ayrıntı"), true, [&](enmIslemMenu e) { eylemler << e; });
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QVERIFY(KwTest::metinler(d).contains("İncele"));
        // A click on the header counts as the information action, not just a press on a button.
        QTest::mouseClick(d->findChild<QWidget *>("islemMenuBaslik"), Qt::LeftButton);
        QVERIFY(KwTest::butonaBas("Düzenle"));
        QCOMPARE(eylemler, (QList<enmIslemMenu> { enmIslemMenu::bilgi, enmIslemMenu::duzenle }));
        // An action does not close the menu. Whoever opened it calls islemMenuKapat, and the task
        // ends with that.
        QVERIFY(d->isVisible());
        dialogs.islemMenuKapat();
        bekle(std::move(gorev));

        // With both flags off, neither the edit button nor the "İncele" text is shown; Escape
        // still closes the menu.
        auto sade = dialogs.islemMenu(
            "Kayıt", new QLabel, false, [](enmIslemMenu) {}, false);
        d = KwTest::acikDiyalog();
        QVERIFY(!KwTest::buton("Düzenle", d));
        QVERIFY(!KwTest::metinler(d).contains("İncele"));
        QTest::keyClick(d, Qt::Key_Escape);
        bekle(std::move(sade));
    }

    void ilerlemeListesiSirasi()
    {
        KwDialogs dialogs;
        // The size and the places checked below fix the order of the steps: adding or moving one
        // has to be followed here and in ilerlemeIsaretleri, which counts the same 19.
        QCOMPARE(dialogs.ilerlemeListesi.size(), 19);
        const QVariantMap ilk = dialogs.ilerlemeListesi.first().toMap();
        QCOMPARE(ilk.value("KOD").toString(), QString("urun"));
        QCOMPARE(ilk.value("TAMAMLANDI").toInt(), 0);
        QCOMPARE(dialogs.ilerlemeListesi.at(14).toMap().value("KOD").toString(), QString("dinamik_sayfalar"));
        QCOMPARE(dialogs.ilerlemeListesi.last().toMap().value("KOD").toString(), QString("sozlesme"));
        // Empty while no progress dialog has been shown.
        QVERIFY(!dialogs.ilerlemeYenile);
    }

    void ilerlemeIsaretleri()
    {
        KwDialogs dialogs;
        dialogs.modulGuncelle("urun"); // no dialog yet: nothing is marked
        QCOMPARE(dialogs.ilerlemeListesi.first().toMap().value("TAMAMLANDI").toInt(), 0);

        auto gorev = dialogs.showSifirlaModal(pencere.get());
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(d->isVisible());
        // One waiting mark for each of the 19 steps, before any is done.
        QCOMPARE(d->findChildren<QWidget *>("bekliyor").size(), 19);
        dialogs.modulGuncelle("urun");
        // A code that is not in the list marks nothing, so one finished step remains and not two.
        dialogs.modulGuncelle("yok_boyle");
        QTRY_COMPARE(d->findChildren<QWidget *>("tamamlandi").size(), 1);
        QCOMPARE(dialogs.ilerlemeListesi.first().toMap().value("TAMAMLANDI").toInt(), 1);
        // Escape left the dialog open above, so it has to be closed by its owner.
        dialogs.sifirlaModalKapat();
        bekle(std::move(gorev));

        dialogs.modulGuncelle("cari"); // after the dialog closed the mark is still kept
        QCOMPARE(dialogs.ilerlemeListesi.at(1).toMap().value("TAMAMLANDI").toInt(), 1);

        auto ikinci = dialogs.showSifirlaModal(pencere.get());
        d = KwTest::acikDiyalog();
        // "urun" was marked while the first dialog was open and "cari" after it closed; a new
        // dialog shows both as soon as it opens.
        QCOMPARE(d->findChildren<QWidget *>("tamamlandi").size(), 2);
        dialogs.sifirlaModalKapat();
        bekle(std::move(ikinci));
    }

    void betikDiyalogAcmadanCevaplar()
    {
        KwBetik betik;
        // Answers wait in the order they are given: yes for the first question, no for the second,
        // and 7 for the list.
        betik.onay(true).onay(false).radyo(7);
        KwDialogs dialogs;
        QCOMPARE(bekle(dialogs.showAlert(pencere.get(), "Sil?", "", true)), true);
        QCOMPARE(bekle(dialogs.showAlert(pencere.get(), "Gönder?", "", true)), false);
        // The list may be empty, since the scripted answer is returned without any row being
        // picked.
        QCOMPARE(bekle(dialogs.showRadioAlert(pencere.get(), "Liste", {})), 7);
        // The script notes which call was made and its title, so the order of the questions can be
        // checked too.
        QCOMPARE(betik.sorulanlar, (QStringList { "showAlert: Sil?", "showAlert: Gönder?", "showRadioAlert: Liste" }));
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        // With the queue empty the real dialog opens.
        auto gorev = dialogs.showAlert(pencere.get(), "Gerçek", "", false);
        QVERIFY(KwTest::acikDiyalog());
        QVERIFY(KwTest::butonaBas("Tamam"));
        QVERIFY(bekle(std::move(gorev)));
    }

    void hataVeBasariMesajlari()
    {
        // The KwDialogs is a temporary that is gone at the end of this line, so the alert and its
        // task have to go on without it.
        auto gorev = KwDialogs().islemdeHataOlustu();
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        const QStringList metin = KwTest::metinler(d);
        QVERIFY(metin.contains("Uyarı"));
        QVERIFY(metin.contains("İşlem sırasında bir hata oluştu!"));
        QVERIFY(KwTest::butonaBas("Tamam"));
        QVERIFY(bekle(std::move(gorev)));

        auto basari = KwDialogs::islemBasarili();
        KwSnackBar *bar = KwSnackBar::gorunen();
        QVERIFY(bar);
        QCOMPARE(bar->sureMs(), 2000);
        QVERIFY(KwTest::metinler(bar).contains("İşlem başarıyla gerçekleştirildi!"));
        // Closing the bar by hand ends its task at once, which saves waiting out the 2000 ms.
        bar->kapat();
        QVERIFY(basari.isReady());
    }

    void resimKaynakRef_data()
    {
        QTest::addColumn<QVariant>("sourceRef");
        QTest::addColumn<qint64>("ref");
        QTest::newRow("number") << QVariant(12) << qint64(12);
        // A number written as text is read as a number; what cannot be read, or is empty, becomes
        // -1.
        QTest::newRow("text number") << QVariant("34") << qint64(34);
        QTest::newRow("not a number") << QVariant("abc") << qint64(-1);
        QTest::newRow("empty") << QVariant() << qint64(-1);
    }

    void resimKaynakRef()
    {
        QFETCH(QVariant, sourceRef);
        QFETCH(qint64, ref);
        QCOMPARE(KwDialogs::resimKaynakRef(sourceRef), ref);
    }

    // Every kit modal takes the keys when it opens, even where nothing activates a new window
    // (an X server without a window manager leaves them with the window under it): its first
    // key is its own.
    void modalTuslariAlir_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<int>("tus");
        QTest::addColumn<QVariant>("sonuc");
        // The result column also shows how the kinds differ on Escape: false from a question, -1
        // from a list, no value from a page or a sheet.
        QTest::newRow("question before a delete") << "silmeSor" << int(Qt::Key_Escape) << QVariant(false);
        QTest::newRow("alert, Enter on its button") << "alert" << int(Qt::Key_Return) << QVariant(true);
        QTest::newRow("choice list") << "radyo" << int(Qt::Key_Escape) << QVariant(-1);
        QTest::newRow("bottom sheet") << "alt" << int(Qt::Key_Escape) << QVariant();
        QTest::newRow("page in a modal") << "sayfa" << int(Qt::Key_Escape) << QVariant();
        QTest::newRow("picture") << "resim" << int(Qt::Key_Escape) << QVariant(QStringLiteral("kapandı"));
    }
    void modalTuslariAlir()
    {
        QFETCH(QString, tur);
        QFETCH(int, tus);
        QFETCH(QVariant, sonuc);
        auto *alt = new QLineEdit(pencere.get());
        alt->show();
        pencere->activateWindow();
        alt->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), alt);
        KwDialogs dialogs;
        // Each branch makes its own task, so the variable starts empty and is filled in one of
        // them.
        std::optional<QCoro::Task<QVariant>> gorev;
        if (tur == "silmeSor")
            gorev.emplace(degerOlarak(dialogs.silmeSor(pencere.get(), "Gün sonu", "Tarih değişecek")));
        else if (tur == "alert")
            gorev.emplace(degerOlarak(dialogs.showAlert(pencere.get(), "Uyarı", "Bilgi", false)));
        else if (tur == "radyo")
            gorev.emplace(degerOlarak(dialogs.showRadioAlert(
                pencere.get(), "Seçim", { QVariantMap { { "ID", 1 }, { "NAME", "Bir" } } }, 1)));
        else if (tur == "alt")
            gorev.emplace(dialogs.showBottomModal(pencere.get(), [](const std::function<void()> &) {
                return new QLabel(QStringLiteral("içerik"));
            }));
        else if (tur == "sayfa")
            gorev.emplace(dialogs.showPageInModal(pencere.get(), new QLabel(QStringLiteral("Bildirim"))));
        else {
            // A small picture made in memory is enough, as only the keys are tested here.
            QPixmap resim(10, 10);
            resim.fill(Qt::red);
            gorev.emplace(kapaninca(dialogs.showImageDetail(pencere.get(), resim)));
        }
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        // as with no window manager: the window below is left with the keys
        pencere->activateWindow();
        alt->setFocus();
        QTRY_VERIFY(QApplication::focusWidget() && d->isAncestorOf(QApplication::focusWidget())
            || QApplication::focusWidget() == d);
        // The focus alone would not do: the dialog's window must be the active one as well.
        QCOMPARE(QApplication::activeWindow(), d);
        // Sent to the widget that has the focus, so the alert's Enter works through its button
        // without a click.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tus));
        QTRY_VERIFY(gorev->isReady());
        QCOMPARE(bekle(std::move(*gorev)), sonuc);
        // Nothing may have reached the field below.
        QCOMPARE(alt->text(), QString());
    }

    // The picture viewers are windows drawn opaque: the page shows under a light veil drawn
    // by the viewer itself, never a translucent window, which is black without a compositor.
    // They still show their pictures, at the window's size, and close on Escape, a click
    // and their close button.
    void resimGostericisiOpak_data()
    {
        QTest::addColumn<bool>("tek"); // the one picture the caller holds, or stored ones
        QTest::addColumn<QString>("kapat");
        QTest::newRow("stored pictures, Escape") << false << "escape";
        QTest::newRow("stored pictures, click") << false << "tik";
        QTest::newRow("one picture, click") << true << "tik";
        QTest::newRow("one picture, close button") << true << "dugme";
    }
    void resimGostericisiOpak()
    {
        QFETCH(bool, tek);
        QFETCH(QString, kapat);
        qApp->setStyleSheet(KwTema::stilSayfasi());
        // Put back by a guard, because a failed check leaves the test early.
        const auto geriAl = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        koyuBoya(pencere.get());
        QVERIFY(QTest::qWaitForWindowExposed(pencere.get()));
        // Near the lower left corner of the 900 high window; the viewer has the window's size, so
        // its own picture is read at the same place, 10 pixels above its lower edge.
        const QColor sayfaRengi = pencere->grab().toImage().pixelColor(5, 890);
        // Stands in for loading stored pictures: a label with the file's name, as wide as asked,
        // which the text check below can find.
        KwDialogs::setResimGetirici([](qint64, int, const QString &ad, int genislik) {
            auto *l = new QLabel(ad);
            l->setFixedWidth(genislik);
            return l;
        });
        const auto getiriciyiKaldir = qScopeGuard([] { KwDialogs::setResimGetirici(nullptr); });
        KwDialogs dialogs;
        QPixmap resim(40, 30);
        resim.fill(Qt::red);
        auto gorev = tek ? kapaninca(dialogs.showImageDetail(pencere.get(), resim))
                         : kapaninca(dialogs.showImageDetails(pencere.get(), { "v.jpg", "b.jpg" }, 7, 1));
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QCOMPARE(d->objectName(), QString("kwResimGosterici"));
        QVERIFY(d->isWindow());
        QVERIFY(!d->testAttribute(Qt::WA_TranslucentBackground));
        // The viewer is a window of its own, so it has to lie exactly over the page's window for
        // the veil to match what is below.
        QCOMPARE(d->geometry(), pencere->geometry());
        if (tek) {
            auto *l = d->findChild<QLabel *>("kwResim");
            QVERIFY(l);
            // The picture is shown at its own size, not stretched to the viewer.
            QCOMPARE(l->pixmap().size(), QSize(40, 30));
        } else {
            // The pattern keeps the two file names and drops other texts the viewer may show.
            QCOMPARE(KwTest::metinler(d).filter(QRegularExpression("^[vb]\\.jpg$")), (QStringList { "v.jpg", "b.jpg" }));
        }
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // an empty corner: the page's colour under the veil, lighter, and opaque
        const QColor ustte = d->grab().toImage().pixelColor(5, d->height() - 10);
        QCOMPARE(ustte.alpha(), 255);
        // The page's grey is 50, so the corner must be lighter than 90 to show a veil and darker
        // than 230 to show that the page's colour still comes through.
        QVERIFY2(qGray(ustte.rgb()) > qGray(sayfaRengi.rgb()) + 40 && qGray(ustte.rgb()) < 230,
            qPrintable(ustte.name() + " over " + sayfaRengi.name()));

        if (kapat == "escape") {
            QTRY_VERIFY(QApplication::focusWidget() == d || d->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (kapat == "tik") {
            // The empty corner again, so the click meets the viewer's background and not a
            // picture.
            QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, d->height() - 10));
        } else {
            QTest::mouseClick(d->findChild<QAbstractButton *>("iptalButonu"), Qt::LeftButton);
        }
        QTRY_VERIFY(gorev.isReady());
        QCOMPARE(bekle(std::move(gorev)), QVariant(QStringLiteral("kapandı")));
    }

    void resimGostericisi()
    {
        QList<QPair<qint64, int>> istenen;
        QList<int> genislikler;
        // The function holds references to the two lists above, so it has to be taken out before
        // the test ends.
        KwDialogs::setResimGetirici([&](qint64 ref, int tur, const QString &ad, int genislik) {
            istenen << qMakePair(ref, tur);
            genislikler << genislik;
            return new QLabel(ad);
        });
        KwDialogs dialogs;
        auto gorev = dialogs.showImageDetails(pencere.get(), { "v.jpg", "b.jpg" }, "x1", 1);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        // "x1" is not a number, so each of the two pictures is asked for with a reference of -1,
        // and with the kind passed in, 1.
        QCOMPARE(istenen, (QList<QPair<qint64, int>> { { -1, 1 }, { -1, 1 } }));
        // Seven tenths of the window's width: 1200 × 0.7 = 840.
        QCOMPARE(genislikler, (QList<int> { 840, 840 }));
        const QStringList metin = KwTest::metinler(d);
        // The pictures stand in the order of the names handed in.
        QVERIFY(metin.indexOf("v.jpg") < metin.indexOf("b.jpg"));
        QTest::mouseClick(d, Qt::LeftButton);
        bekle(std::move(gorev));
        KwDialogs::setResimGetirici(nullptr);

        QPixmap resim(10, 10);
        auto tek = dialogs.showImageDetail(pencere.get(), resim);
        QVERIFY(KwTest::acikDiyalog());
        QTest::mouseClick(KwTest::acikDiyalog()->findChild<QAbstractButton *>("iptalButonu"), Qt::LeftButton);
        bekle(std::move(tek));
    }
};

KAV_TEST(KwDialogsTest)
#include "tst_KwDialogsTest.moc"
