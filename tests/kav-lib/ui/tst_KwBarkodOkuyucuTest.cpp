/*
 * Tests the barcode reader on pictures drawn in memory, with no camera hardware. The scan tests
 * fill a shared Senaryo before the reader starts; the fake service and its camera read the camera
 * list, the opening result and the frames from it and count openings and releases in it. The
 * service is installed before a test and taken out after it. Once the camera is initialized, a
 * timer passes the frames on by the kare signal until the reader ends the scan or the test cancels
 * it.
 */
#include "KameraServisi.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBarkodOkuyucu.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

// Has to stand before the ZXing headers, because the preprocessor reads it while they are being
// included.
#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace {

// A barcode drawn by zxing itself, on a white frame larger than the code.
QImage barkodResmi(ZXing::BarcodeFormat tur, const std::string &metin, int w, int h)
{
    // The margin leaves a quiet zone round the code. The image below is sized from the matrix and
    // not from w and h, so the loops stay inside it whatever size encode gives back.
    const ZXing::BitMatrix m = ZXing::MultiFormatWriter(tur).setMargin(10).encode(metin, w, h);
    QImage kod(m.width(), m.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            kod.setPixel(x, y, m.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    // The code is drawn at 100, 80, half of the extra room: a 400 by 160 code sits in a 600 by 320
    // frame with 100 white pixels at the sides and 80 above and below.
    QImage kare(w + 200, h + 160, QImage::Format_RGB32);
    kare.fill(Qt::white);
    QPainter p(&kare);
    p.drawImage(100, 80, kod);
    return kare;
}

// One flat colour without any edge, so there is nothing to decode; it serves as the frame the
// reader must pass over.
QImage bosKare()
{
    QImage k(640, 480, QImage::Format_RGB32);
    k.fill(QColor(120, 130, 140));
    return k;
}

// Held by shared_ptr in the test, the service and the camera, so the counters can still be read
// once the reader has destroyed its camera.
struct Senaryo
{
    bool kameraVar = true;
    bool acilmaz = false;
    QList<QImage> kareler; // sent one after the other once the camera is ready
    // acilan goes up in ac() and birakilan in dispose(); one opening that is properly let go
    // leaves both at 1.
    int acilan = 0, birakilan = 0;
};

class KareKamerasi : public KavKamera
{
public:
    explicit KareKamerasi(std::shared_ptr<Senaryo> s)
        : m_s(std::move(s))
    {
    }
    KameraTanimi tanim() const override { return { QStringLiteral("k0"), QStringLiteral("Kamera") }; }
    QCoro::Task<KameraIslemi> initialize() override
    {
        // Returns before m_hazir is set and the timer exists, so a camera that refuses to open
        // sends no frames.
        if (m_s->acilmaz)
            co_return KameraHatasi { QStringLiteral("CameraAccessDenied"), QString() };
        m_hazir = true;
        // A child of the camera, so it is destroyed with it and cannot tick into a camera that is
        // gone.
        auto *zaman = new QTimer(this);
        zaman->setInterval(20);
        // The next frame comes only once the reader has finished with the last one, so the
        // test does not depend on how fast this machine decodes: a frame offered while the
        // reader is busy would be dropped on purpose.
        connect(zaman, &QTimer::timeout, this, [this] {
            // Waits for the decoding done on the pool; the next step then delivers the results
            // posted to this thread, so the reader has taken them before a new frame goes out.
            QThreadPool::globalInstance()->waitForDone();
            // The reader may end the scan and let this camera go right here.
            const QPointer<KareKamerasi> ben(this);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::FutureCallOut);
            // The QPointer is tested first, since m_hazir and m_sira are members and may be gone
            // by now. After the last frame the timer ticks on without sending.
            if (ben && m_hazir && m_sira < m_s->kareler.size())
                Q_EMIT kare(m_s->kareler.at(m_sira++));
        });
        zaman->start();
        co_return std::nullopt;
    }
    bool initialized() const override { return m_hazir; }
    bool resimCekiliyor() const override { return false; }
    FlashModu flashModu() const override { return FlashModu::kapali; }
    PozlamaModu pozlamaModu() const override { return PozlamaModu::otomatik; }
    OdakModu odakModu() const override { return OdakModu::otomatik; }
    bool yonKilitli() const override { return false; }
    QCoro::Task<double> minExposureOffset() override { co_return 0.0; }
    QCoro::Task<double> maxExposureOffset() override { co_return 0.0; }
    QCoro::Task<double> minZoomLevel() override { co_return 1.0; }
    QCoro::Task<double> maxZoomLevel() override { co_return 1.0; }
    QCoro::Task<KameraIslemi> setFlashMode(FlashModu) override { co_return std::nullopt; }
    QCoro::Task<KameraIslemi> setExposureMode(PozlamaModu) override { co_return std::nullopt; }
    QCoro::Task<KameraIslemi> setExposureOffset(double) override { co_return std::nullopt; }
    QCoro::Task<KameraIslemi> setExposurePoint(std::optional<QPointF>) override { co_return std::nullopt; }
    QCoro::Task<KameraIslemi> setFocusMode(OdakModu) override { co_return std::nullopt; }
    QCoro::Task<KameraIslemi> setFocusPoint(std::optional<QPointF>) override { co_return std::nullopt; }
    QCoro::Task<KameraIslemi> setZoomLevel(double) override { co_return std::nullopt; }
    QCoro::Task<KameraIslemi> lockCaptureOrientation() override { co_return std::nullopt; }
    QCoro::Task<KameraIslemi> unlockCaptureOrientation() override { co_return std::nullopt; }
    QCoro::Task<CekimSonucu> takePicture() override { co_return CekimSonucu {}; }
    // Clearing m_hazir stops the frames even if the camera object lives on for a while; the count
    // also shows a camera let go twice.
    QCoro::Task<void> dispose() override
    {
        ++m_s->birakilan;
        m_hazir = false;
        co_return;
    }

private:
    std::shared_ptr<Senaryo> m_s;
    bool m_hazir = false;
    int m_sira = 0;
};

class KareServisi : public KameraServisi
{
public:
    explicit KareServisi(std::shared_ptr<Senaryo> s)
        : m_s(std::move(s))
    {
    }
    QList<KameraTanimi> kameralar() override
    {
        if (!m_s->kameraVar)
            return {};
        return { { QStringLiteral("k0"), QStringLiteral("Kamera") } };
    }
    // Gives back a camera that is not yet initialized. Each camera has its own m_sira, so one
    // opened a second time would start again from the first frame.
    std::unique_ptr<KavKamera> ac(const KameraTanimi &, CozunurlukSinifi, bool, bool) override
    {
        ++m_s->acilan;
        return std::make_unique<KareKamerasi>(m_s);
    }

private:
    std::shared_ptr<Senaryo> m_s;
};

// Looks for a visible window by its object name, so a reader that is closed but not yet deleted
// counts as gone. The cast relies on that name belonging to a QDialog.
QDialog *okuyucuPenceresi()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("barkodOkuyucu") && w->isVisible())
            return static_cast<QDialog *>(w);
    return nullptr;
}

} // namespace

class KwBarkodOkuyucuTest : public QObject
{
    Q_OBJECT

    std::shared_ptr<Senaryo> m_s;

private Q_SLOTS:
    // A new Senaryo for each test sets the counters back to 0; the service must be in place before
    // a reader starts its scan.
    void init()
    {
        m_s = std::make_shared<Senaryo>();
        KameraServisi::ayarla(std::make_unique<KareServisi>(m_s));
    }
    void cleanup() { KameraServisi::ayarla(nullptr); }

    void coz_data()
    {
        QTest::addColumn<QImage>("kare");
        QTest::addColumn<QString>("kod");
        // The last digit is the EAN-13 check digit: 20 + 3 × 23 = 89, and 1 brings it to 90.
        // Changing another digit calls for a new last one.
        QTest::newRow("EAN-13") << barkodResmi(ZXing::BarcodeFormat::EAN13, "4006381333931", 400, 160)
                                << "4006381333931";
        QTest::newRow("Code 128 with letters")
            << barkodResmi(ZXing::BarcodeFormat::Code128, "STK-0042", 400, 120) << "STK-0042";
        QTest::newRow("QR code") << barkodResmi(ZXing::BarcodeFormat::QRCode, "869 1234", 240, 240) << "869 1234";
        QTest::newRow("large frame scaled down")
            << barkodResmi(ZXing::BarcodeFormat::EAN13, "4006381333931", 2400, 900) << "4006381333931";
        // No code and a null image both answer with an empty text.
        QTest::newRow("no code") << bosKare() << "";
        QTest::newRow("no picture") << QImage() << "";
    }

    void coz()
    {
        QFETCH(QImage, kare);
        QFETCH(QString, kod);
        QCOMPARE(KwBarkodOkuyucu::coz(kare), kod);
    }

    // Frames without a code are passed over; the first readable one ends the scan and the
    // camera is let go.
    void kameradanOkur()
    {
        // The fourth frame is readable too, but carries another text: a reader that did not stop
        // at the first hit could return that one.
        m_s->kareler = { bosKare(), bosKare(), barkodResmi(ZXing::BarcodeFormat::EAN13, "4006381333931", 400, 160),
            barkodResmi(ZXing::BarcodeFormat::Code128, "BASKA", 400, 120) };
        KwBarkodOkuyucu okuyucu;
        QCOMPARE(bekle(okuyucu.tara()), QString("4006381333931"));
        QCOMPARE(m_s->acilan, 1);
        QCOMPARE(m_s->birakilan, 1);
        QTRY_VERIFY(!okuyucuPenceresi());
    }

    void iptal()
    {
        // Blank frames can give no result, so the cancel button is what ends this scan. Its timer
        // is set before tara(), because bekle holds this function until the scan is over.
        m_s->kareler = { bosKare(), bosKare() };
        QTimer::singleShot(200, [] {
            if (QDialog *d = okuyucuPenceresi())
                d->findChild<QPushButton *>(QStringLiteral("taramaIptal"))->click();
        });
        KwBarkodOkuyucu okuyucu;
        QCOMPARE(bekle(okuyucu.tara()), QString());
        QCOMPARE(m_s->birakilan, 1);
    }

    // With no window manager nothing activates the reader: it takes the keys itself, so
    // a scan never types into the field below and the first Escape closes it.
    void tuslariAlir()
    {
        m_s->kareler = { bosKare(), bosKare() };
        QWidget pencere;
        auto *alt = new QLineEdit(&pencere);
        pencere.show();
        pencere.activateWindow();
        alt->setFocus();
        // The field below must really have the keys first, or the later checks would prove
        // nothing.
        QTRY_COMPARE(QApplication::focusWidget(), alt);
        KwBarkodOkuyucu okuyucu;
        auto gorev = okuyucu.tara();
        QTRY_VERIFY(okuyucuPenceresi());
        QDialog *d = okuyucuPenceresi();
        // as with no window manager: the window below is left with the keys
        pencere.activateWindow();
        alt->setFocus();
        QTRY_VERIFY(QApplication::focusWidget() && (QApplication::focusWidget() == d
                        || d->isAncestorOf(QApplication::focusWidget())));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(bekle(std::move(gorev)), QString());
        QCOMPARE(m_s->birakilan, 1);
        QCOMPARE(alt->text(), QString());
    }

    void kameraYok_data()
    {
        QTest::addColumn<bool>("kameraVar");
        QTest::addColumn<bool>("acilmaz");
        // The first row leaves the camera list empty; the second lists a camera whose initialize()
        // gives an error.
        QTest::newRow("no camera") << false << false;
        QTest::newRow("camera refuses to open") << true << true;
    }

    void kameraYok()
    {
        QFETCH(bool, kameraVar);
        QFETCH(bool, acilmaz);
        m_s->kameraVar = kameraVar;
        m_s->acilmaz = acilmaz;
        // A readable frame is ready, so the empty result comes from the missing camera and not
        // from a lack of codes.
        m_s->kareler = { barkodResmi(ZXing::BarcodeFormat::EAN13, "4006381333931", 400, 160) };
        KwBarkodOkuyucu okuyucu;
        QCOMPARE(bekle(okuyucu.tara()), QString());
        QVERIFY(!okuyucuPenceresi());
    }
};

KAV_TEST(KwBarkodOkuyucuTest)
#include "tst_KwBarkodOkuyucuTest.moc"
