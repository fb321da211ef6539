/*
 * Declares the Qt Multimedia side of the camera interface: a service that lists and opens cameras,
 * and a camera object built on a QCamera, a capture session, a still capture and a video sink. The
 * state getters answer at once from plain fields, while the operations and the range queries are
 * coroutines to be awaited. A KameraIslemi that tests true means failure, as KwBarkodOkuyucu::tara
 * reads it. That caller awaits initialize before using the camera, and dispose before letting it
 * go, even when initialize failed.
 */
#pragma once

#include "KameraServisi.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QVideoSink>

// Cameras through Qt Multimedia.
class QtKameraServisi : public KameraServisi
{
public:
    QList<KameraTanimi> kameralar() override;
    std::unique_ptr<KavKamera> ac(const KameraTanimi &tanim, CozunurlukSinifi sinif, bool jpeg, bool sesAcik) override;
};

class QtKamera : public KavKamera
{
    Q_OBJECT
public:
    QtKamera(const QCameraDevice &cihaz, CozunurlukSinifi sinif, bool jpeg);

    KameraTanimi tanim() const override { return m_tanim; }
    QCoro::Task<KameraIslemi> initialize() override;
    bool initialized() const override { return m_hazir; }
    bool resimCekiliyor() const override { return m_cekiliyor; }
    FlashModu flashModu() const override { return m_flash; }
    PozlamaModu pozlamaModu() const override { return m_pozlama; }
    OdakModu odakModu() const override { return m_odak; }
    bool yonKilitli() const override { return m_yonKilitli; }

    QCoro::Task<double> minExposureOffset() override;
    QCoro::Task<double> maxExposureOffset() override;
    QCoro::Task<double> minZoomLevel() override;
    QCoro::Task<double> maxZoomLevel() override;

    QCoro::Task<KameraIslemi> setFlashMode(FlashModu m) override;
    QCoro::Task<KameraIslemi> setExposureMode(PozlamaModu m) override;
    QCoro::Task<KameraIslemi> setExposureOffset(double ofset) override;
    QCoro::Task<KameraIslemi> setExposurePoint(std::optional<QPointF> nokta) override;
    QCoro::Task<KameraIslemi> setFocusMode(OdakModu m) override;
    QCoro::Task<KameraIslemi> setFocusPoint(std::optional<QPointF> nokta) override;
    QCoro::Task<KameraIslemi> setZoomLevel(double seviye) override;
    QCoro::Task<KameraIslemi> lockCaptureOrientation() override;
    QCoro::Task<KameraIslemi> unlockCaptureOrientation() override;
    QCoro::Task<CekimSonucu> takePicture() override;
    QCoro::Task<void> dispose() override;

Q_SIGNALS:
    void cekimBitti();

private:
    KameraTanimi m_tanim;
    // Members are destroyed in reverse order: the sink and the image capture go before the session
    // that links them, and the session before the camera.
    QCamera m_kamera;
    QMediaCaptureSession m_oturum;
    QImageCapture m_yakalayici;
    QVideoSink m_sink;
    // Starting values the getters report until changed: not ready, flash off, exposure and focus
    // automatic.
    bool m_hazir = false;
    bool m_cekiliyor = false;
    FlashModu m_flash = FlashModu::kapali;
    PozlamaModu m_pozlama = PozlamaModu::otomatik;
    OdakModu m_odak = OdakModu::otomatik;
    bool m_yonKilitli = false;
    CekimSonucu m_sonCekim;
};
