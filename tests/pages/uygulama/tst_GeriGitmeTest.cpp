#include "AnasayfaPage.h"
#include "BaseRepository.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "Static.h"
#include "Sync.h"
#include "TestOrtami.h"
#include "V806.h"
#include "V806Rotalar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

// Every page pushed over another has a way back, and every way back takes the same road.
class GeriGitmeTest : public QObject
{
    Q_OBJECT

    enum Yol { Ok, Escape, AltSol, FareGeri };

    static void geriGit(Yol yol, QWidget *sayfa)
    {
        switch (yol) {
        case Ok: {
            auto *ok = sayfa->findChild<QToolButton *>(QStringLiteral("geriButonu"));
            QVERIFY(ok);
            QVERIFY(ok->isVisible());
            ok->click();
            break;
        }
        case Escape:
            QTest::keyClick(sayfa, Qt::Key_Escape);
            break;
        case AltSol:
            QTest::keyClick(sayfa, Qt::Key_Left, Qt::AltModifier);
            break;
        case FareGeri: {
            const QPointF p(sayfa->rect().center());
            QMouseEvent basma(
                QEvent::MouseButtonPress, p, sayfa->mapToGlobal(p), Qt::BackButton, Qt::BackButton, Qt::NoModifier);
            QMouseEvent birakma(
                QEvent::MouseButtonRelease, p, sayfa->mapToGlobal(p), Qt::BackButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(sayfa, &basma);
            QApplication::sendEvent(sayfa, &birakma);
            break;
        }
        }
    }

private Q_SLOTS:
    void cleanup() { otomatikGonderimDevamEdiyor() = false; }

    void acilanSayfadanGeriDonulur_data()
    {
        QTest::addColumn<QString>("rota");
        QTest::addColumn<int>("yol");
        // The login and home pages stand at the bottom of the stack; they have their own rules.
        QStringList rotalar;
        for (const RotaTanimi &r : V806Rotalar::tablo())
            if (r.hazir && r.ad != "/girisPage" && r.ad != "/anasayfa")
                rotalar << r.ad;
        const QList<std::pair<Yol, const char *>> yollar { { Ok, "arrow" }, { Escape, "Escape" },
            { AltSol, "Alt+Left" }, { FareGeri, "mouse back" } };
        for (const QString &r : rotalar)
            for (const auto &[yol, ad] : yollar)
                QTest::addRow("%s %s", qPrintable(r), ad) << r << int(yol);
    }
    void acilanSayfadanGeriDonulur()
    {
        QFETCH(QString, rota);
        QFETCH(int, yol);
        TestOrtami ortam;
        KwBetik betik;
        // The retail screen opens device links and asks at start; it gets a default
        // customer, a device address nothing listens on and a "no" to the empty-list question.
        Static::ayarlarJson().insert("YAZICI_SERVIS_ADRESI", "127.0.0.1:1/d");
        if (rota == "/PerakendeIslemleriPage") {
            Static::ayarlarJsonSistem().insert("PESIN_SATIS_CARISI", 42);
            BaseRepository("M_CLCARD").insertOrUpdate({ { "LOGICALREF", 42 }, { "CODE", "120.42" } });
            betik.onay(false);
        }
        // The serial/lot counting closes itself without a warehouse: the user gets his own.
        if (rota == "/seriLotSayimPage") {
            KavLocalStorage().setLocalStorageString("personel", R"({"ID":7,"WAREHOUSE_REF":1})");
            BaseRepository("M_WAREHOUSE").insertOrUpdate({ { "NR", 1 }, { "NAME", "Merkez" } });
        }
        // The personnel screens open for an administrator only, or a user whose records grant them.
        if (rota == "/PersonellerPage")
            KavLocalStorage().storagePersonelEkle({ { "ID", 7 }, { "AUTH_ID", 1 } });
        // A distribution list alerts once when its first load finds no service; that alert is closed.
        if (QStringList { "/AracTanimiPage", "/DagitimRotasiPage", "/DagitimEmriPage", "/TeslimatListesiPage",
                "/MusteriDagilimiPage" }
                .contains(rota))
            betik.onay(true);
        QMainWindow pencere;
        auto *yigin = new QStackedWidget;
        pencere.setCentralWidget(yigin);
        KwNavigator nav(yigin);
        V806::rotalariEkle(nav);
        auto *alt = new QLabel("alt");
        auto altGorev = nav.push(alt, "/alt");
        auto gorev = nav.pushNamed(rota);
        QCOMPARE(nav.derinlik(), 2);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        pencere.activateWindow();
        QWidget *sayfa = nav.ustSayfa();
        sayfa->setFocus();
        geriGit(Yol(yol), sayfa);
        QTRY_COMPARE(nav.derinlik(), 1);
        QVERIFY(gorev.isReady());
        QCOMPARE(nav.ustSayfa(), alt);
        // The page below, the stack's first, offers no way back.
        geriGit(Yol(Escape), alt);
        QCOMPARE(nav.derinlik(), 1);
        // Once the sync page is gone the automatic pass may run again.
        QTRY_VERIFY(!otomatikGonderimDevamEdiyor());
        Static::ayarlarJsonSistem().remove("PESIN_SATIS_CARISI");
        Static::ayarlarJson().remove("YAZICI_SERVIS_ADRESI");
    }

    void anasayfaKapanisiSorar_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("no: stays") << false;
        QTest::newRow("yes: window closes") << true;
    }
    void anasayfaKapanisiSorar()
    {
        QFETCH(bool, evet);
        TestOrtami ortam;
        KwBetik betik;
        betik.onay(evet);
        QMainWindow pencere;
        auto *yigin = new QStackedWidget;
        pencere.setCentralWidget(yigin);
        KwNavigator nav(yigin);
        auto *ana = new AnasayfaPage;
        nav.push(ana, "/anasayfa");
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        ana->setFocus();
        QTest::keyClick(ana, Qt::Key_Escape);
        QTRY_COMPARE(betik.sorulanlar.size(), 1);
        QCOMPARE(betik.sorulanlar.first(), "showAlert: " + Static::getLangData("uyari"));
        QTRY_COMPARE(pencere.isVisible(), !evet);
        QCOMPARE(nav.derinlik(), 1);
    }
};

KAV_TEST(GeriGitmeTest)
#include "tst_GeriGitmeTest.moc"
