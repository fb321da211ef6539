/*
 * Holds what the camera page shows and the actions its widgets call, so the rules need no widget.
 * The page reads the public fields and redraws on yenilendi. The controller is owned here; a
 * change of camera replaces it, so a pointer to it must not be kept across a wait.
 */
#pragma once

#include "KameraServisi.h"

#include <QObject>
#include <QVariantAnimation>
#include <functional>
#include <memory>

// The camera page's state and rules, apart from its widgets.
class KwCameraState : public QObject
{
    Q_OBJECT
public:
    explicit KwCameraState(QObject *parent = nullptr);
    ~KwCameraState() override;

    QList<KameraTanimi> cameras;
    std::unique_ptr<KavKamera> controller;
    QList<KameraResmi> pictures;
    // Equal limits mean that there is no range to choose from.
    double minExposureOffset = 0, maxExposureOffset = 0, currentExposureOffset = 0;
    // Until a camera reports its limits, 1 to 1 holds the zoom at 1.
    double minZoom = 1, maxZoom = 1, currentScale = 1, baseScale = 1;
    // Written by the preview; zooming is accepted at exactly two.
    int pointerCount = 0;
    // The panels' open shares, from 0 to 1.
    QVariantAnimation *flashModeControlRowAnimationController;
    QVariantAnimation *exposureModeControlRowAnimationController;
    QVariantAnimation *focusModeControlRowAnimationController;
    QString sonHata; // text of the last camera failure

    // Shows a picture just taken; the integrator routes it to the dialog service.
    std::function<void(const QString &dosya)> showImageDetail;

    bool kameraHazir() const { return controller && controller->initialized(); }

    QCoro::Task<void> init();
    QCoro::Task<void> onNewCameraSelected(KameraTanimi tanim);
    QCoro::Task<void> kameraDegistir();
    QCoro::Task<std::optional<KameraResmi>> takePicture();
    QCoro::Task<void> onTakePictureButtonPressed();
    void onFlashModeButtonPressed();
    void onExposureModeButtonPressed();
    void onFocusModeButtonPressed();
    QCoro::Task<void> onSetFlashModeButtonPressed(FlashModu m);
    QCoro::Task<void> onSetExposureModeButtonPressed(PozlamaModu m);
    QCoro::Task<void> onSetFocusModeButtonPressed(OdakModu m);
    QCoro::Task<void> setExposureOffset(double ofset);
    QCoro::Task<void> resetOffset();
    QCoro::Task<void> clearExposurePoint();
    QCoro::Task<void> clearFocusPoint();
    void onViewFinderTap(QPointF oran);
    void handleScaleStart();
    QCoro::Task<void> handleScaleUpdate(double olcek);
    QCoro::Task<void> onCaptureOrientationLockButtonPressed();
    void resmiSil(int i);
    void showCameraException(const KameraHatasi &h);
    void didChangeAppLifecycleState(Qt::ApplicationState durum);
    void dispose();

Q_SIGNALS:
    void yenilendi();

private:
    void paneliAc(QVariantAnimation *acilan);
    // yenile: whether success emits yenilendi.
    QCoro::Task<void> islem(QCoro::Task<KameraIslemi> t, bool yenile);
    // False from dispose on, and never true again.
    bool m_acik = true;
    std::optional<KameraTanimi> m_birakilan; // released while the application was inactive
};
