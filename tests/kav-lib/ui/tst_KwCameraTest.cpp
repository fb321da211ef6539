/*
 * Runs the camera page on a fake camera service. kur builds the fake's settings and installs the
 * service, and has to come before the page is made, because the page starts opening its camera by
 * itself; tests that need the camera then wait for kameraHazir(). They act through the buttons or
 * through state(), and check the page's state as well as the fake's log, where entries such as
 * "ac:k0", "birak:k0" or "zoom:4" show what reached the camera. One test takes the platform's own
 * service and has to pass with or without a camera.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwAppBar.h"
#include "KwCamera.h"
#include "KwNavigator.h"
#include "SahteKamera.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

class KwCameraTest : public QObject
{
    Q_OBJECT
private:
    // Shared with the installed service, so settings changed after kur still reach it and its log
    // can be read here.
    std::shared_ptr<SahteKameraAyari> m_a;

    // Ids count from 0, so kur(2) lists k0 and k1. A second call in one test starts again with new
    // settings and an empty log.
    void kur(int kameraSayisi)
    {
        m_a = std::make_shared<SahteKameraAyari>();
        for (int i = 0; i < kameraSayisi; ++i)
            m_a->kameralar << KameraTanimi { QStringLiteral("k%1").arg(i), QStringLiteral("Kamera %1").arg(i) };
        KameraServisi::ayarla(std::make_unique<SahteKameraServisi>(m_a));
    }

    // An animation that has not run may have no value yet; that reads as 0.0, a closed panel.
    static double panelDegeri(QVariantAnimation *a)
    {
        return a->currentValue().isValid() ? a->currentValue().toDouble() : 0.0;
    }

private Q_SLOTS:
    void cleanup() { KameraServisi::ayarla(nullptr); }

    void kameraYok()
    {
        kur(0);
        KwCamera k;
        QSignalSpy kapandi(&k, &KwCamera::kapandi);
        QTRY_VERIFY(k.findChild<QLabel *>("kameraYok")->isVisibleTo(&k));
        QCOMPARE(k.findChild<QLabel *>("onizleme")->text(), QStringLiteral("Kamera seçimi yapınız"));
        for (const char *ad : { "flashButonu", "pozlamaButonu", "odakButonu", "yonKilidiButonu" })
            QVERIFY(!k.findChild<QToolButton *>(ad)->isEnabled());
        // With no camera both buttons can still be clicked; the click must do nothing and leave
        // the picture list empty.
        k.findChild<QToolButton *>("cekButonu")->click();
        k.findChild<QToolButton *>("kameraDegistirButonu")->click();
        QVERIFY(k.state().pictures.isEmpty());
        k.findChild<QToolButton *>("onayButonu")->click();
        QCOMPARE(kapandi.count(), 1);
        // The confirm button closes with a list even when it is empty, whereas the back road in
        // resimCekilir gives no value at all.
        QCOMPARE(kapandi.first().first().toStringList(), QStringList());
    }

    void makineninKameralari()
    {
        // The Qt Multimedia layer on this machine: with no camera the page says so and
        // nothing breaks; with one it opens it.
        KameraServisi::ayarla(KameraServisi::platformVarsayilani());
        KwCamera k;
        // A fixed wait, as there is no single condition to wait for: the outcome depends on the
        // machine.
        QTest::qWait(50);
        if (k.state().cameras.isEmpty()) {
            QVERIFY(k.findChild<QLabel *>("kameraYok")->isVisibleTo(&k));
            k.findChild<QToolButton *>("cekButonu")->click();
            QVERIFY(k.state().pictures.isEmpty());
        }
        k.state().dispose();
    }

    void acilisHatasi()
    {
        kur(1);
        // Set between kur and the page, since the page opens its camera on its own. The message is
        // built from the code and the description: "Error: ", the code, a line break, then the
        // text.
        m_a->acilisHatasi = KameraHatasi { QStringLiteral("CameraAccessDenied"), QStringLiteral("izin yok") };
        KwCamera k;
        QTRY_COMPARE(k.state().sonHata, QStringLiteral("Error: CameraAccessDenied\nizin yok"));
        QVERIFY(!k.state().kameraHazir());
        k.findChild<QToolButton *>("cekButonu")->click();
        QVERIFY(k.state().pictures.isEmpty());
    }

    void resimCekilir()
    {
        kur(1);
        KwCamera k;
        QStringList gosterilen;
        // Takes the place of the picture viewer and records the path it is handed.
        k.state().showImageDetail = [&](const QString &d) { gosterilen << d; };
        QTRY_VERIFY(k.state().kameraHazir());
        QCOMPARE(k.state().maxZoom, 4.0);
        QVERIFY(k.findChild<QToolButton *>("flashButonu")->isEnabled());
        QVERIFY(k.findChild<QSlider *>("ofsetKaydirici")->isEnabled());

        // The torch is switched on first, so that the check further down can see it go off after
        // the pictures.
        bekle(k.state().onSetFlashModeButtonPressed(FlashModu::fener));
        QCOMPARE(k.state().controller->flashModu(), FlashModu::fener);
        bekle(k.state().onTakePictureButtonPressed());
        bekle(k.state().onTakePictureButtonPressed());
        QCOMPARE(k.state().pictures.size(), 2);
        QVERIFY(QFile::exists(k.state().pictures[0].yol));
        QCOMPARE(gosterilen.size(), 2);
        QCOMPARE(gosterilen.first(), k.state().pictures[0].yol);
        QCOMPARE(k.state().controller->flashModu(), FlashModu::kapali); // off again after every picture
        QTRY_COMPARE(k.findChildren<QLabel *>("resimKucuk").size(), 2);

        // Deleting removes the file; with no picture left back closes without asking.
        const QString ilk = k.state().pictures[0].yol;
        k.findChildren<QToolButton *>("resimSilButonu").first()->click();
        QVERIFY(!QFile::exists(ilk));
        // One of the two pictures went with the button above, so index 0 is now the one that was
        // second.
        k.state().resmiSil(0);
        QVERIFY(k.state().pictures.isEmpty());
        bool soruldu = false;
        // Would answer yes if asked, so soruldu alone tells whether the question came up.
        k.onayIste = [&](QString, QString) -> QCoro::Task<bool> {
            soruldu = true;
            co_return true;
        };
        QSignalSpy kapandi(&k, &KwCamera::kapandi);
        bekle(k.geri());
        QVERIFY(!soruldu);
        QCOMPARE(kapandi.count(), 1);
        QVERIFY(!kapandi.first().first().isValid());
    }

    void geriSorar_data()
    {
        QTest::addColumn<bool>("cevap");
        QTest::newRow("yes returns the pictures") << true;
        QTest::newRow("no returns nothing") << false;
    }

    void geriSorar()
    {
        QFETCH(bool, cevap);
        kur(1);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        // A page below the camera page, so that the depth must come back to 1 and not to 0.
        auto alt = nav.push(new QLabel, "/");
        auto *k = new KwCamera;
        // The task ends with the page's result, so it is kept and awaited after the arrow has been
        // clicked.
        auto gorev = nav.push(k, "/kamera");
        yigin.show();
        // An empty function leaves the page without a viewer to open after the picture.
        k->state().showImageDetail = {};
        QTRY_VERIFY(k->state().kameraHazir());
        bekle(k->state().onTakePictureButtonPressed());
        QStringList soru;
        k->onayIste = [&](QString b, QString m) -> QCoro::Task<bool> {
            soru << b << m;
            co_return cevap;
        };
        // Puts the key itself in brackets, "uyari" giving "<uyari>", so the check does not depend
        // on any language file and shows that both texts went through the translation.
        k->dilMetni = [](const QString &a) -> QString { return QStringLiteral("<") + a + QStringLiteral(">"); };
        // The title bar's arrow takes the page's back road: the question, then the result.
        k->findChild<KwAppBar *>()->geriButonu()->click();
        const QVariant sonuc = bekle(std::move(gorev));
        QCOMPARE(soru, (QStringList { "<uyari>", "<cekmis_oldugunuz_resimleri_kaydetmek_istermisiniz>" }));
        // Yes gives a list with the one path; no gives an invalid value, which reads as an empty
        // list. The next line tells that apart from a valid empty list.
        QCOMPARE(sonuc.toStringList().size(), cevap ? 1 : 0);
        QCOMPARE(sonuc.isValid(), cevap);
        QCOMPARE(nav.derinlik(), 1);
    }

    void onayResimleriDondurur()
    {
        kur(1);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto *k = new KwCamera;
        auto gorev = nav.push(k, "/kamera");
        k->state().showImageDetail = {};
        QTRY_VERIFY(k->state().kameraHazir());
        bekle(k->state().onTakePictureButtonPressed());
        const QString yol = k->state().pictures.first().yol;
        k->findChild<QToolButton *>("onayButonu")->click();
        QCOMPARE(bekle(std::move(gorev)).toStringList(), QStringList { yol });
        QCOMPARE(nav.derinlik(), 0);
    }

    void ikinciDeklansorResimVermez()
    {
        kur(1);
        // Keeps the first shot under way for 50 ms, so the second request comes while the camera
        // is busy.
        m_a->cekimGecikmesiMs = 50;
        KwCamera k;
        k.state().showImageDetail = {};
        QTRY_VERIFY(k.state().kameraHazir());
        // A QCoro task starts running when it is called, so the first shot is already going before
        // the second is asked for. The second must be refused without spoiling the first.
        auto birinci = k.state().takePicture();
        QVERIFY(!bekle(k.state().takePicture()));
        QVERIFY(bekle(std::move(birinci)));
    }

    void yakinlastirma_data()
    {
        QTest::addColumn<int>("parmak");
        QTest::addColumn<double>("olcek");
        QTest::addColumn<double>("beklenen");
        // From a scale of 1.0, two fingers at 2.5 give 2.5; a factor of 10 is held at the camera's
        // maximum of 4.0, and 0.1 at its minimum of 1.0.
        QTest::newRow("one finger does not zoom") << 1 << 2.0 << 1.0;
        QTest::newRow("three fingers do not zoom") << 3 << 2.0 << 1.0;
        QTest::newRow("two fingers zoom") << 2 << 2.5 << 2.5;
        QTest::newRow("stops at the maximum") << 2 << 10.0 << 4.0;
        QTest::newRow("stops at the minimum") << 2 << 0.1 << 1.0;
    }

    void yakinlastirma()
    {
        QFETCH(int, parmak);
        QFETCH(double, olcek);
        QFETCH(double, beklenen);
        kur(1);
        KwCamera k;
        QTRY_VERIFY(k.state().kameraHazir());
        // The finger count has to be set before the gesture starts, since it decides whether the
        // update zooms at all.
        k.state().pointerCount = parmak;
        k.state().handleScaleStart();
        bekle(k.state().handleScaleUpdate(olcek));
        QCOMPARE(k.state().currentScale, beklenen);
        // The held value is what reaches the camera: a factor of 10 logs "zoom:4". With one or
        // three fingers the log must not even hold "zoom:1".
        QCOMPARE(m_a->kayit.contains(QStringLiteral("zoom:%1").arg(beklenen)), parmak == 2);
    }

    void paneller()
    {
        kur(1);
        KwCamera k;
        QTRY_VERIFY(k.state().kameraHazir());
        KwCameraState &s = k.state();
        k.findChild<QToolButton *>("flashButonu")->click();
        QTRY_COMPARE(panelDegeri(s.flashModeControlRowAnimationController), 1.0);
        // Opening the exposure panel has to close the flash panel, so both animations are awaited;
        // a second click on the same button closes its own panel.
        k.findChild<QToolButton *>("pozlamaButonu")->click();
        QTRY_COMPARE(panelDegeri(s.exposureModeControlRowAnimationController), 1.0);
        QTRY_COMPARE(panelDegeri(s.flashModeControlRowAnimationController), 0.0);
        k.findChild<QToolButton *>("pozlamaButonu")->click();
        QTRY_COMPARE(panelDegeri(s.exposureModeControlRowAnimationController), 0.0);
    }

    void pozlamaOfseti()
    {
        kur(1);
        KwCamera k;
        QTRY_VERIFY(k.state().kameraHazir());
        bekle(k.state().setExposureOffset(1.5));
        // The slider counts in tenths, so an offset of 1.5 stands at 15.
        QCOMPARE(k.findChild<QSlider *>("ofsetKaydirici")->value(), 15);
        k.findChild<QToolButton *>("ofsetSifirla")->click();
        QTRY_VERIFY(m_a->kayit.contains("ofset:0"));
        QCOMPARE(k.state().currentExposureOffset, 1.5);

        kur(1);
        // A range from 0 to 0 leaves nothing to set, so the slider is disabled even though the
        // camera is ready.
        m_a->minOfset = m_a->maxOfset = 0;
        KwCamera bos;
        QTRY_VERIFY(bos.state().kameraHazir());
        QVERIFY(!bos.findChild<QSlider *>("ofsetKaydirici")->isEnabled());
    }

    void reddedilenFlash()
    {
        kur(1);
        // The fake refuses this one mode: the controller must stay on the mode it had, and the
        // failure is kept in sonHata.
        m_a->reddedilenFlashlar = { FlashModu::hep };
        KwCamera k;
        QTRY_VERIFY(k.state().kameraHazir());
        bekle(k.state().onSetFlashModeButtonPressed(FlashModu::hep));
        QCOMPARE(k.state().controller->flashModu(), FlashModu::kapali);
        QVERIFY(k.state().sonHata.startsWith("Error: setFlashModeFailed"));
    }

    void dokunmaNoktasi()
    {
        kur(1);
        KwCamera k;
        QTRY_VERIFY(k.state().kameraHazir());
        k.state().onViewFinderTap(QPointF(0.25, 0.5));
        // Waits for the focus entry, as it is the later of the two; the exposure point goes first.
        QTRY_VERIFY(m_a->kayit.contains("odakNoktasi:0.25,0.5"));
        QVERIFY(m_a->kayit.indexOf("pozlamaNoktasi:0.25,0.5") < m_a->kayit.indexOf("odakNoktasi:0.25,0.5"));
    }

    void kameraDegistirme()
    {
        kur(1);
        KwCamera tek;
        QTRY_VERIFY(tek.state().kameraHazir());
        bekle(tek.state().kameraDegistir());
        // With one camera there is nothing to change to, so it is not opened a second time.
        QCOMPARE(m_a->kayit.filter("ac:").size(), 1);

        kur(2);
        KwCamera iki;
        QTRY_VERIFY(iki.state().kameraHazir());
        bekle(iki.state().kameraDegistir());
        QCOMPARE(m_a->kayit.filter("ac:"), (QStringList { "ac:k0", "ac:k1" }));
        QVERIFY(m_a->kayit.contains("birak:k0"));
        QCOMPARE(iki.state().controller->tanim().id, QStringLiteral("k1"));
    }

    void uygulamaDurumu()
    {
        kur(1);
        KwCamera k;
        k.state().showImageDetail = {};
        QTRY_VERIFY(k.state().kameraHazir());
        bekle(k.state().onTakePictureButtonPressed());
        // The camera must be let go before this call returns: the two checks after it do not wait.
        k.state().didChangeAppLifecycleState(Qt::ApplicationInactive);
        QVERIFY(m_a->kayit.contains("birak:k0"));
        QVERIFY(!k.state().kameraHazir());
        k.state().didChangeAppLifecycleState(Qt::ApplicationActive);
        QTRY_VERIFY(k.state().kameraHazir());
        // Coming back opens the same camera again, hence two "ac:k0" entries, and the picture
        // taken before is still there.
        QCOMPARE(m_a->kayit.filter("ac:k0").size(), 2);
        QCOMPARE(k.state().pictures.size(), 1);
    }
};

KAV_TEST(KwCameraTest)
#include "tst_KwCameraTest.moc"
