/*
 * Runs the machine's cameras through Qt Multimedia. The service lists devices and opens one as a
 * QtKamera, which joins camera, image capture and video sink in one session. After initialize()
 * starts the device, frames go from the sink to kare; takePicture() starts a capture and sleeps
 * until a capture slot has stored the result in m_sonCekim and emitted cekimBitti. The mode
 * setters refuse what the device lacks, and otherwise change it, remember the mode and emit
 * degisti.
 */
#include "QtKameraServisi.h"

#include "DosyaKonumlari.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QVideoFrame>
#include <chrono>
#include <qcoro/qcorosignal.h>

using namespace std::chrono_literals;

std::unique_ptr<KameraServisi> KameraServisi::platformVarsayilani()
{
    return std::make_unique<QtKameraServisi>();
}

QList<KameraTanimi> QtKameraServisi::kameralar()
{
    QList<KameraTanimi> l;
    // Device ids are raw bytes, so they travel as hex text: the bytes 0x61 0x31 become "6131".
    // ac() must encode them the same way to find the device again.
    for (const QCameraDevice &c : QMediaDevices::videoInputs())
        l.append({ QString::fromLatin1(c.id().toHex()), c.description() });
    return l;
}

std::unique_ptr<KavKamera> QtKameraServisi::ac(const KameraTanimi &tanim, CozunurlukSinifi sinif, bool jpeg, bool)
{
    // Pictures need no sound, so the audio flag changes nothing here.
    for (const QCameraDevice &c : QMediaDevices::videoInputs())
        if (QString::fromLatin1(c.id().toHex()) == tanim.id)
            return std::make_unique<QtKamera>(c, sinif, jpeg);
    // An unknown id, such as that of a camera unplugged since the listing, gives a camera on a
    // null device. initialize() then reports cameraNotFound, and the caller needs no null check.
    return std::make_unique<QtKamera>(QCameraDevice(), sinif, jpeg);
}

namespace {
KameraHatasi hata(const char *kod, const QString &aciklama)
{
    return { QString::fromLatin1(kod), aciklama };
}

// The format nearest to the resolution class: about 640x480, 1280x720 or the largest.
QCameraFormat bicimSec(const QCameraDevice &cihaz, CozunurlukSinifi sinif)
{
    const int hedef = sinif == CozunurlukSinifi::dusuk ? 320 * 240
        : sinif == CozunurlukSinifi::orta              ? 640 * 480
                                                       : INT_MAX;
    QCameraFormat secilen;
    qint64 enIyi = std::numeric_limits<qint64>::max();
    for (const QCameraFormat &f : cihaz.videoFormats()) {
        // Compares pixel counts, in 64 bits so that the product cannot overflow. For yuksek the
        // target is INT_MAX, so 1920x1080 (2,073,600 pixels) is nearer than 1280x720 (921,600) and
        // the larger format wins.
        const qint64 fark = std::abs(qint64(f.resolution().width()) * f.resolution().height() - hedef);
        // Strictly less, so the first of several formats with the same distance is kept.
        if (fark < enIyi) {
            enIyi = fark;
            secilen = f;
        }
    }
    // Still a null format when the device lists none; the constructor then leaves the camera's own
    // choice in place.
    return secilen;
}
} // namespace

QtKamera::QtKamera(const QCameraDevice &cihaz, CozunurlukSinifi sinif, bool jpeg)
    : m_tanim { QString::fromLatin1(cihaz.id().toHex()), cihaz.description() }
    , m_kamera(cihaz)
{
    const QCameraFormat f = bicimSec(cihaz, sinif);
    if (!f.isNull())
        m_kamera.setCameraFormat(f);
    if (jpeg)
        m_yakalayici.setFileFormat(QImageCapture::JPEG);
    m_oturum.setCamera(&m_kamera);
    m_oturum.setImageCapture(&m_yakalayici);
    m_oturum.setVideoSink(&m_sink);
    // Frames are converted to QImage here, so receivers of kare need not deal with video buffers.
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &k) { Q_EMIT kare(k.toImage()); });
    // Success and failure end a capture the same way. The result must be stored before cekimBitti
    // is emitted, because the signal wakes takePicture(), which then reads it.
    connect(&m_yakalayici, &QImageCapture::imageSaved, this, [this](int, const QString &dosya) {
        m_sonCekim = { KameraResmi { dosya, QFileInfo(dosya).fileName() }, std::nullopt };
        Q_EMIT cekimBitti();
    });
    connect(
        &m_yakalayici, &QImageCapture::errorOccurred, this, [this](int, QImageCapture::Error, const QString &metin) {
            m_sonCekim = { std::nullopt, hata("captureFailed", metin) };
            Q_EMIT cekimBitti();
        });
}

QCoro::Task<KameraIslemi> QtKamera::initialize()
{
    if (m_kamera.cameraDevice().isNull())
        co_return hata("cameraNotFound", QStringLiteral("Kamera bulunamadı"));
    m_kamera.start();
    // The camera may already be active when start() returns. activeChanged would then not come
    // again, and the wait would run into its 5 second limit.
    if (!m_kamera.isActive()) {
        const auto aktif = co_await qCoro(&m_kamera, &QCamera::activeChanged, 5s);
        // An empty value means the wait timed out; false means the camera reported itself
        // inactive.
        if (!aktif || !*aktif)
            co_return hata("cameraNotReadable", m_kamera.errorString());
    }
    m_hazir = true;
    Q_EMIT degisti();
    co_return std::nullopt;
}

QCoro::Task<double> QtKamera::minExposureOffset()
{
    // Fixed limits rather than values asked from the device: -2 to 2 with automatic exposure,
    // otherwise 0 to 0, which leaves no room to adjust.
    co_return m_kamera.isExposureModeSupported(QCamera::ExposureAuto) ? -2.0 : 0.0;
}

QCoro::Task<double> QtKamera::maxExposureOffset()
{
    co_return m_kamera.isExposureModeSupported(QCamera::ExposureAuto) ? 2.0 : 0.0;
}

QCoro::Task<double> QtKamera::minZoomLevel()
{
    co_return m_kamera.minimumZoomFactor();
}

QCoro::Task<double> QtKamera::maxZoomLevel()
{
    co_return m_kamera.maximumZoomFactor();
}

QCoro::Task<KameraIslemi> QtKamera::setFlashMode(FlashModu m)
{
    if (m == FlashModu::fener) {
        // Support is tested before anything is changed, so a refusal leaves the device and m_flash
        // as they were. The other branch does the same.
        if (!m_kamera.isTorchModeSupported(QCamera::TorchOn))
            co_return hata("setFlashModeFailed", QStringLiteral("torch"));
        m_kamera.setFlashMode(QCamera::FlashOff);
        m_kamera.setTorchMode(QCamera::TorchOn);
    } else {
        const QCamera::FlashMode q = m == FlashModu::kapali ? QCamera::FlashOff
            : m == FlashModu::otomatik                      ? QCamera::FlashAuto
                                                            : QCamera::FlashOn;
        if (!m_kamera.isFlashModeSupported(q))
            co_return hata("setFlashModeFailed", QStringLiteral("flash"));
        // Flash and torch are separate settings in Qt. Without this, going from fener to hep would
        // leave the torch lit.
        m_kamera.setTorchMode(QCamera::TorchOff);
        m_kamera.setFlashMode(q);
    }
    m_flash = m;
    Q_EMIT degisti();
    co_return std::nullopt;
}

QCoro::Task<KameraIslemi> QtKamera::setExposureMode(PozlamaModu m)
{
    // Qt has no mode called locked here; kilitli is mapped to manual exposure, and setFocusMode
    // does the same with manual focus.
    const QCamera::ExposureMode q = m == PozlamaModu::otomatik ? QCamera::ExposureAuto : QCamera::ExposureManual;
    if (!m_kamera.isExposureModeSupported(q))
        co_return hata("setExposureModeFailed", QStringLiteral("exposure mode"));
    m_kamera.setExposureMode(q);
    m_pozlama = m;
    Q_EMIT degisti();
    co_return std::nullopt;
}

QCoro::Task<KameraIslemi> QtKamera::setExposureOffset(double ofset)
{
    // The value is passed on as it is; its limits come from minExposureOffset() and
    // maxExposureOffset().
    m_kamera.setExposureCompensation(float(ofset));
    co_return std::nullopt;
}

QCoro::Task<KameraIslemi> QtKamera::setExposurePoint(std::optional<QPointF>)
{
    // Qt Multimedia meters the whole picture; there is no point to set.
    co_return std::nullopt;
}

QCoro::Task<KameraIslemi> QtKamera::setFocusMode(OdakModu m)
{
    const QCamera::FocusMode q = m == OdakModu::otomatik ? QCamera::FocusModeAuto : QCamera::FocusModeManual;
    if (!m_kamera.isFocusModeSupported(q))
        co_return hata("setFocusModeFailed", QStringLiteral("focus mode"));
    m_kamera.setFocusMode(q);
    m_odak = m;
    Q_EMIT degisti();
    co_return std::nullopt;
}

QCoro::Task<KameraIslemi> QtKamera::setFocusPoint(std::optional<QPointF> nokta)
{
    // Unlike an unsupported mode, a missing focus point feature is no error: the call succeeds and
    // changes nothing.
    if (!(m_kamera.supportedFeatures() & QCamera::Feature::CustomFocusPoint))
        co_return std::nullopt;
    // Points are relative to the frame, with (0, 0) at the top left and (0.5, 0.5) in the centre.
    // (-1, -1) lies outside it and stands for no point.
    m_kamera.setCustomFocusPoint(nokta.value_or(QPointF(-1, -1)));
    co_return std::nullopt;
}

QCoro::Task<KameraIslemi> QtKamera::setZoomLevel(double seviye)
{
    m_kamera.zoomTo(float(seviye), -1);
    co_return std::nullopt;
}

QCoro::Task<KameraIslemi> QtKamera::lockCaptureOrientation()
{
    // Records the lock and announces it; no camera setting is changed here.
    m_yonKilitli = true;
    Q_EMIT degisti();
    co_return std::nullopt;
}

QCoro::Task<KameraIslemi> QtKamera::unlockCaptureOrientation()
{
    m_yonKilitli = false;
    Q_EMIT degisti();
    co_return std::nullopt;
}

QCoro::Task<CekimSonucu> QtKamera::takePicture()
{
    // Not ready before the camera runs or while another capture is in progress.
    if (!m_yakalayici.isReadyForCapture())
        co_return CekimSonucu { std::nullopt, hata("captureNotReady", QStringLiteral("not ready")) };
    const QString klasor = QDir(DosyaKonumlari::aktif().belgelerKlasoru()).filePath(QStringLiteral("resimler"));
    QDir().mkpath(klasor);
    // Milliseconds keep pictures taken in quick succession apart: at 14:07:09.123 the time part is
    // 140709123.
    const QString dosya = QDir(klasor).filePath(QStringLiteral("IMG_")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz")) + QStringLiteral(".jpg"));
    m_cekiliyor = true;
    Q_EMIT degisti();
    // Clears the previous result, so an earlier picture cannot pass for this one.
    m_sonCekim = {};
    m_yakalayici.captureToFile(dosya);
    // Woken by either capture slot, or after 30 seconds without an answer.
    const auto bitti = co_await qCoro(this, &QtKamera::cekimBitti, 30s);
    // Reset before the outcome is examined, so a timeout does not leave the camera marked as busy.
    m_cekiliyor = false;
    Q_EMIT degisti();
    if (!bitti)
        co_return CekimSonucu { std::nullopt, hata("captureTimeout", QStringLiteral("no picture came")) };
    co_return m_sonCekim;
}

QCoro::Task<void> QtKamera::dispose()
{
    // Stops the device but keeps the object and its session, so initialize() can start it again.
    m_kamera.stop();
    m_hazir = false;
    Q_EMIT degisti();
    co_return;
}
