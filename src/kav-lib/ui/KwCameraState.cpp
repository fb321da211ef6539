/*
 * Drives one camera at a time for the page: choosing it, taking pictures, changing modes, zooming
 * and giving it up while the application is inactive. Requests to the camera are coroutines; most
 * mode and setting calls end in islem, which records a failure or announces the change with
 * yenilendi. Since the object can be destroyed during a wait, a QPointer to it is tested before
 * members are used again. m_acik turns false once, in dispose, and from then on late answers stay
 * silent.
 */
#include "KwCameraState.h"

#include <QDebug>
#include <QEasingCurve>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>

namespace {
// Runs from 0 (panel closed) to 1 (open) in 300 ms. InCubic starts slowly: halfway in time the
// value is 0.5 cubed, 0.125.
QVariantAnimation *animasyon(QObject *parent)
{
    auto *a = new QVariantAnimation(parent);
    a->setStartValue(0.0);
    a->setEndValue(1.0);
    a->setDuration(300);
    a->setEasingCurve(QEasingCurve::InCubic);
    return a;
}

// An animation that has no value yet counts as closed.
double deger(QVariantAnimation *a)
{
    return a->currentValue().isValid() ? a->currentValue().toDouble() : 0.0;
}
} // namespace

KwCameraState::KwCameraState(QObject *parent)
    : QObject(parent)
    , flashModeControlRowAnimationController(animasyon(this))
    , exposureModeControlRowAnimationController(animasyon(this))
    , focusModeControlRowAnimationController(animasyon(this))
{
    for (QVariantAnimation *a : { flashModeControlRowAnimationController, exposureModeControlRowAnimationController,
             focusModeControlRowAnimationController }) {
        // Done before the connect, so setting the starting point is not reported as a change.
        a->setCurrentTime(0);
        connect(a, &QVariantAnimation::valueChanged, this, &KwCameraState::yenilendi);
    }
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &KwCameraState::didChangeAppLifecycleState);
}

KwCameraState::~KwCameraState()
{
    dispose();
}

QCoro::Task<void> KwCameraState::init()
{
    QPointer<KwCameraState> ben(this);
    cameras = KameraServisi::aktif().kameralar();
    if (!cameras.isEmpty())
        co_await onNewCameraSelected(cameras.first());
    // Sent even when there is no camera, as the page shows its message about that from yenile.
    if (ben)
        Q_EMIT yenilendi();
}

// Replaces the open camera. The old one is closed completely before the next is opened, and the
// zoom and exposure limits are read once the new one is initialized. The description is taken by
// value because the coroutine outlives its caller's variable.
QCoro::Task<void> KwCameraState::onNewCameraSelected(KameraTanimi tanim)
{
    QPointer<KwCameraState> ben(this);
    if (controller) {
        // Moved out first, so controller is null during the wait and the other methods see no
        // camera instead of one that is closing.
        std::unique_ptr<KavKamera> eski = std::move(controller);
        co_await eski->dispose();
        if (!ben)
            co_return;
    }
    controller = KameraServisi::aktif().ac(tanim, CozunurlukSinifi::orta, true, true);
    KavKamera *k = controller.get();
    connect(k, &KavKamera::degisti, this, [this] {
        if (m_acik)
            Q_EMIT yenilendi();
    });
    const KameraIslemi h = co_await k->initialize();
    // Another selection may have replaced the controller during the wait; k would then point to a
    // camera that is no longer ours, and it is only compared, not used.
    if (!ben || controller.get() != k)
        co_return;
    if (h) {
        showCameraException(*h);
    } else {
        minExposureOffset = co_await k->minExposureOffset();
        maxExposureOffset = co_await k->maxExposureOffset();
        maxZoom = co_await k->maxZoomLevel();
        minZoom = co_await k->minZoomLevel();
    }
    if (ben && m_acik)
        Q_EMIT yenilendi();
}

// Takes the first listed camera whose name differs from the open one, so two cameras alternate.
// With a single camera nothing happens.
QCoro::Task<void> KwCameraState::kameraDegistir()
{
    if (!controller)
        co_return;
    const QString ad = controller->tanim().ad;
    for (const KameraTanimi &t : cameras)
        if (t.ad != ad) {
            co_await onNewCameraSelected(t);
            co_return;
        }
}

// Gives nothing when no camera is ready, when a picture is already being taken, when this object
// is gone or when the camera fails; only the last leaves a text in sonHata.
QCoro::Task<std::optional<KameraResmi>> KwCameraState::takePicture()
{
    KavKamera *k = controller.get();
    if (!k || !k->initialized() || k->resimCekiliyor())
        co_return std::nullopt;
    QPointer<KwCameraState> ben(this);
    const CekimSonucu s = co_await k->takePicture();
    if (!ben)
        co_return std::nullopt;
    if (s.hata) {
        showCameraException(*s.hata);
        co_return std::nullopt;
    }
    co_return s.resim;
}

QCoro::Task<void> KwCameraState::onTakePictureButtonPressed()
{
    QPointer<KwCameraState> ben(this);
    const std::optional<KameraResmi> r = co_await takePicture();
    // A picture that arrives after dispose is not added, since the page has already given its
    // result.
    if (!ben || !r || !m_acik)
        co_return;
    pictures.append(*r);
    Q_EMIT yenilendi();
    if (showImageDetail)
        showImageDetail(r->yol);
    // Flash has to be chosen again for every picture.
    co_await onSetFlashModeButtonPressed(FlashModu::kapali);
}

// Toggles one panel and closes the others. With flash open at 1.0, pressing exposure runs exposure
// from 0 to 1 and flash from 1 to 0 side by side. A panel pressed while partly open is sent
// forward, not closed.
void KwCameraState::paneliAc(QVariantAnimation *acilan)
{
    if (deger(acilan) == 1.0) {
        acilan->setDirection(QAbstractAnimation::Backward);
        acilan->start();
        return;
    }
    for (QVariantAnimation *a : { flashModeControlRowAnimationController, exposureModeControlRowAnimationController,
             focusModeControlRowAnimationController }) {
        const bool ac = a == acilan;
        // Closed panels are skipped: a stopped animation started backward begins at its end, so
        // the panel would jump open and then close.
        if (!ac && deger(a) == 0.0)
            continue;
        a->setDirection(ac ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
        // One that is still running just turns round from where it is.
        if (a->state() != QAbstractAnimation::Running)
            a->start();
    }
}

void KwCameraState::onFlashModeButtonPressed()
{
    paneliAc(flashModeControlRowAnimationController);
}

void KwCameraState::onExposureModeButtonPressed()
{
    paneliAc(exposureModeControlRowAnimationController);
}

void KwCameraState::onFocusModeButtonPressed()
{
    paneliAc(focusModeControlRowAnimationController);
}

// Common end of the camera requests. A failure is recorded without yenilendi; yenile is true for
// settings whose buttons change their look, such as a mode or the orientation lock.
QCoro::Task<void> KwCameraState::islem(QCoro::Task<KameraIslemi> t, bool yenile)
{
    QPointer<KwCameraState> ben(this);
    const KameraIslemi h = co_await std::move(t);
    if (!ben)
        co_return;
    if (h)
        showCameraException(*h);
    else if (yenile && m_acik)
        Q_EMIT yenilendi();
}

QCoro::Task<void> KwCameraState::onSetFlashModeButtonPressed(FlashModu m)
{
    if (!controller)
        co_return;
    auto t = controller->setFlashMode(m);
    co_await islem(std::move(t), true);
}

QCoro::Task<void> KwCameraState::onSetExposureModeButtonPressed(PozlamaModu m)
{
    if (!controller)
        co_return;
    auto t = controller->setExposureMode(m);
    co_await islem(std::move(t), true);
}

QCoro::Task<void> KwCameraState::onSetFocusModeButtonPressed(OdakModu m)
{
    if (!controller)
        co_return;
    auto t = controller->setFocusMode(m);
    co_await islem(std::move(t), true);
}

QCoro::Task<void> KwCameraState::setExposureOffset(double ofset)
{
    if (!controller)
        co_return;
    // Stored and announced before the camera answers, so the page follows the slider at once;
    // islem therefore need not announce it again.
    currentExposureOffset = ofset;
    Q_EMIT yenilendi();
    auto t = controller->setExposureOffset(ofset);
    co_await islem(std::move(t), false);
}

QCoro::Task<void> KwCameraState::resetOffset()
{
    if (!controller)
        co_return;
    auto t = controller->setExposureOffset(0);
    co_await islem(std::move(t), false);
}

QCoro::Task<void> KwCameraState::clearExposurePoint()
{
    if (!controller)
        co_return;
    auto t = controller->setExposurePoint(std::nullopt);
    co_await islem(std::move(t), false);
}

QCoro::Task<void> KwCameraState::clearFocusPoint()
{
    if (!controller)
        co_return;
    auto t = controller->setFocusPoint(std::nullopt);
    co_await islem(std::move(t), false);
}

// The point is a fraction of the preview's width and height, and serves both exposure and focus.
void KwCameraState::onViewFinderTap(QPointF oran)
{
    if (!controller)
        return;
    // Sent without waiting, as a tap should not hold the preview.
    islem(controller->setExposurePoint(oran), false);
    islem(controller->setFocusPoint(oran), false);
}

// Fixes the zoom that the factors of the coming gesture are multiplied with.
void KwCameraState::handleScaleStart()
{
    baseScale = currentScale;
}

QCoro::Task<void> KwCameraState::handleScaleUpdate(double olcek)
{
    if (!controller || pointerCount != 2)
        co_return;
    // Multiplies the zoom at the start of the gesture, because olcek is measured from there too;
    // using currentScale would compound it with each event. From 2.0 a factor of 1.5 asks for 3.0,
    // and a camera limit of 2.5 holds it at 2.5.
    currentScale = std::clamp(baseScale * olcek, minZoom, maxZoom);
    auto t = controller->setZoomLevel(currentScale);
    co_await islem(std::move(t), false);
}

QCoro::Task<void> KwCameraState::onCaptureOrientationLockButtonPressed()
{
    if (!controller)
        co_return;
    auto t = controller->yonKilitli() ? controller->unlockCaptureOrientation() : controller->lockCaptureOrientation();
    co_await islem(std::move(t), true);
}

// Deletes the file from disk as well as the entry. An index outside the list, as from a strip
// button that is out of date, is ignored.
void KwCameraState::resmiSil(int i)
{
    if (i < 0 || i >= pictures.size())
        return;
    // A copy, since removeIf changes the list while the name is still being compared.
    const KameraResmi r = pictures.at(i);
    QFile::remove(r.yol);
    pictures.removeIf([&](const KameraResmi &p) { return p.ad == r.ad; });
    Q_EMIT yenilendi();
}

void KwCameraState::showCameraException(const KameraHatasi &h)
{
    sonHata = QStringLiteral("Error: ") + h.kod + QLatin1Char('\n') + h.aciklama;
    qDebug().noquote() << sonHata;
}

// Lets go of the camera when the application turns inactive and reopens the same one when it is
// active again.
void KwCameraState::didChangeAppLifecycleState(Qt::ApplicationState durum)
{
    if (!m_acik)
        return;
    if (durum == Qt::ApplicationInactive && kameraHazir()) {
        // Remembered so that an activation reopens a camera only if it was given up here.
        m_birakilan = controller->tanim();
        controller->dispose();
    } else if (durum == Qt::ApplicationActive && m_birakilan && controller) {
        const KameraTanimi t = *m_birakilan;
        // Cleared before reopening, so a second activation does not start it twice.
        m_birakilan.reset();
        onNewCameraSelected(t);
    }
}

// Can be called repeatedly; the page's destructor and this object's own both do so, and the second
// call returns at once.
void KwCameraState::dispose()
{
    if (!m_acik)
        return;
    // Comes first, so changes reported while the camera closes no longer reach the page.
    m_acik = false;
    disconnect(qGuiApp, nullptr, this, nullptr);
    if (controller)
        controller->dispose();
    for (QVariantAnimation *a : { flashModeControlRowAnimationController, exposureModeControlRowAnimationController,
             focusModeControlRowAnimationController })
        a->stop();
}
