/*
 * Describes cameras independently of the library that drives them. A service lists the devices and
 * opens one as a KavKamera, which is initialized, used for pictures and then disposed. Its calls
 * are coroutines that hand back errors as values, while its signals carry state changes and live
 * images.
 */
#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

struct KameraTanimi
{
    QString id;
    QString ad;
    // The id alone decides; two entries with different display names can be the same camera.
    bool operator==(const KameraTanimi &o) const { return id == o.id; }
};

struct KameraHatasi
{
    // A short fixed identifier such as "cameraNotFound"; aciklama carries the accompanying text.
    QString kod;
    QString aciklama;
};

struct KameraResmi
{
    QString yol; // full path of the picture file
    QString ad; // its file name
};

// The outcome of one capture. QtKamera fills one of the two: resim on success, hata on failure or
// timeout.
struct CekimSonucu
{
    std::optional<KameraResmi> resim;
    std::optional<KameraHatasi> hata;
};

// hep uses the flash for pictures, while fener keeps the torch lit.
enum class FlashModu { kapali, otomatik, hep, fener };
enum class PozlamaModu { otomatik, kilitli };
enum class OdakModu { otomatik, kilitli };
enum class CozunurlukSinifi { dusuk, orta, yuksek };

using KameraIslemi = std::optional<KameraHatasi>; // nothing on success

// One camera opened for pictures. Calls report failures instead of throwing.
class KavKamera : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual KameraTanimi tanim() const = 0;
    // To be awaited before taking pictures; an empty result means the camera is running.
    virtual QCoro::Task<KameraIslemi> initialize() = 0;
    virtual bool initialized() const = 0;
    virtual bool resimCekiliyor() const = 0;
    virtual FlashModu flashModu() const = 0;
    virtual PozlamaModu pozlamaModu() const = 0;
    virtual OdakModu odakModu() const = 0;
    virtual bool yonKilitli() const = 0;

    // The limits for setExposureOffset; equal ends leave nothing to adjust.
    virtual QCoro::Task<double> minExposureOffset() = 0;
    virtual QCoro::Task<double> maxExposureOffset() = 0;
    virtual QCoro::Task<double> minZoomLevel() = 0;
    virtual QCoro::Task<double> maxZoomLevel() = 0;

    virtual QCoro::Task<KameraIslemi> setFlashMode(FlashModu m) = 0;
    virtual QCoro::Task<KameraIslemi> setExposureMode(PozlamaModu m) = 0;
    virtual QCoro::Task<KameraIslemi> setExposureOffset(double ofset) = 0;
    virtual QCoro::Task<KameraIslemi> setExposurePoint(std::optional<QPointF> nokta) = 0;
    virtual QCoro::Task<KameraIslemi> setFocusMode(OdakModu m) = 0;
    // Nothing clears the chosen point.
    virtual QCoro::Task<KameraIslemi> setFocusPoint(std::optional<QPointF> nokta) = 0;
    virtual QCoro::Task<KameraIslemi> setZoomLevel(double seviye) = 0;
    virtual QCoro::Task<KameraIslemi> lockCaptureOrientation() = 0;
    virtual QCoro::Task<KameraIslemi> unlockCaptureOrientation() = 0;
    virtual QCoro::Task<CekimSonucu> takePicture() = 0;
    virtual QCoro::Task<void> dispose() = 0;

Q_SIGNALS:
    void degisti();
    void kare(const QImage &goruntu);
};

// The machine's cameras. Tests install a fake; without one the Qt Multimedia cameras are used.
class KameraServisi
{
public:
    virtual ~KameraServisi() = default;

    // Empty when the machine has none or listing fails.
    virtual QList<KameraTanimi> kameralar() = 0;
    // The caller owns the camera, which is not started yet. The Qt service returns an object even
    // for an unknown id and leaves the error to initialize().
    virtual std::unique_ptr<KavKamera> ac(const KameraTanimi &tanim, CozunurlukSinifi sinif, bool jpeg, bool sesAcik)
        = 0;

    static KameraServisi &aktif();
    // Replacing the service ends references obtained from aktif().
    static void ayarla(std::unique_ptr<KameraServisi> yeni);
    static std::unique_ptr<KameraServisi> platformVarsayilani();
};
