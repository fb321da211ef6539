/*
 * Stands in for a real camera in UI tests. SahteKameraServisi::ac() creates a SahteKamera that
 * shares one SahteKameraAyari with the service and the test: the test sets errors, limits and
 * delays there, and reads back the log and the picture count. The camera keeps its own modes and
 * flags, which start afresh with each opened camera, while the log, counter and picture folder
 * carry on across them.
 */
#include "SahteKamera.h"

#include <QDir>
#include <QFile>
#include <qcoro/qcorotimer.h>
#include "TestYollari.h"

namespace {
class SahteKamera : public KavKamera
{
public:
    SahteKamera(KameraTanimi t, std::shared_ptr<SahteKameraAyari> a)
        : m_t(std::move(t))
        , m_a(std::move(a))
    {
    }

    KameraTanimi tanim() const override { return m_t; }
    QCoro::Task<KameraIslemi> initialize() override
    {
        // A configured error returns before m_hazir is set and degisti() is emitted, so a failed
        // opening leaves the camera uninitialized. An empty result means success, here and in the
        // setters.
        if (m_a->acilisHatasi)
            co_return m_a->acilisHatasi;
        m_hazir = true;
        Q_EMIT degisti();
        co_return std::nullopt;
    }
    bool initialized() const override { return m_hazir; }
    bool resimCekiliyor() const override { return m_cekiliyor; }
    FlashModu flashModu() const override { return m_flash; }
    PozlamaModu pozlamaModu() const override { return m_poz; }
    OdakModu odakModu() const override { return m_odak; }
    bool yonKilitli() const override { return m_kilit; }
    // The limits are read from the shared settings at each call, so a test can change them while
    // the camera is open.
    QCoro::Task<double> minExposureOffset() override { co_return m_a->minOfset; }
    QCoro::Task<double> maxExposureOffset() override { co_return m_a->maxOfset; }
    QCoro::Task<double> minZoomLevel() override { co_return m_a->minZoom; }
    QCoro::Task<double> maxZoomLevel() override { co_return m_a->maxZoom; }

    QCoro::Task<KameraIslemi> setFlashMode(FlashModu m) override
    {
        // Logged before the refusal check, so a refused mode still shows in kayit while m_flash
        // keeps its old value.
        m_a->kayit << QStringLiteral("flash:%1").arg(int(m));
        if (m_a->reddedilenFlashlar.contains(m))
            co_return KameraHatasi { QStringLiteral("setFlashModeFailed"), QStringLiteral("refused") };
        m_flash = m;
        co_return std::nullopt;
    }
    // Changes the mode without a log entry; tests read it back through pozlamaModu().
    QCoro::Task<KameraIslemi> setExposureMode(PozlamaModu m) override
    {
        m_poz = m;
        co_return std::nullopt;
    }
    QCoro::Task<KameraIslemi> setExposureOffset(double o) override
    {
        // The value is logged as received and not held to minOfset and maxOfset, so a test sees
        // exactly what the caller sent.
        m_a->kayit << QStringLiteral("ofset:%1").arg(o);
        co_return std::nullopt;
    }
    QCoro::Task<KameraIslemi> setExposurePoint(std::optional<QPointF> n) override
    {
        // A missing point is logged as "yok"; a point such as (0.25, 0.5) gives
        // "pozlamaNoktasi:0.25,0.5".
        m_a->kayit << (n ? QStringLiteral("pozlamaNoktasi:%1,%2").arg(n->x()).arg(n->y())
                         : QStringLiteral("pozlamaNoktasi:yok"));
        co_return std::nullopt;
    }
    QCoro::Task<KameraIslemi> setFocusMode(OdakModu m) override
    {
        m_odak = m;
        co_return std::nullopt;
    }
    QCoro::Task<KameraIslemi> setFocusPoint(std::optional<QPointF> n) override
    {
        m_a->kayit << (n ? QStringLiteral("odakNoktasi:%1,%2").arg(n->x()).arg(n->y())
                         : QStringLiteral("odakNoktasi:yok"));
        co_return std::nullopt;
    }
    QCoro::Task<KameraIslemi> setZoomLevel(double s) override
    {
        m_a->kayit << QStringLiteral("zoom:%1").arg(s);
        co_return std::nullopt;
    }
    QCoro::Task<KameraIslemi> lockCaptureOrientation() override
    {
        m_kilit = true;
        co_return std::nullopt;
    }
    QCoro::Task<KameraIslemi> unlockCaptureOrientation() override
    {
        m_kilit = false;
        co_return std::nullopt;
    }
    QCoro::Task<CekimSonucu> takePicture() override
    {
        // The flag stays up during the delay, which lets a test look at the UI in the middle of a
        // capture. With a delay of 0 the coroutine never suspends. The camera must outlive the
        // delay, because the code after it uses its members.
        m_cekiliyor = true;
        if (m_a->cekimGecikmesiMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(m_a->cekimGecikmesiMs));
        m_cekiliyor = false;
        // The shared counter picks the source and the name: 0 copies kare1 to resim0, 1 copies
        // kare2 to resim1, 2 copies kare1 to resim2. Names must not repeat, since QFile::copy does
        // not overwrite an existing file.
        const int n = m_a->cekilen++;
        const QString kaynak = TestYollari::fikstur(QStringLiteral("/kamera/kare%1.png")).arg(n % 2 + 1);
        const QString ad = QStringLiteral("resim%1.png").arg(n);
        const QString hedef = QDir(m_a->klasor.path()).filePath(ad);
        QFile::copy(kaynak, hedef);
        co_return CekimSonucu { KameraResmi { hedef, ad }, std::nullopt };
    }
    QCoro::Task<void> dispose() override
    {
        m_a->kayit << QStringLiteral("birak:") + m_t.id;
        m_hazir = false;
        co_return;
    }

private:
    KameraTanimi m_t;
    std::shared_ptr<SahteKameraAyari> m_a;
    bool m_hazir = false, m_cekiliyor = false, m_kilit = false;
    FlashModu m_flash = FlashModu::kapali;
    PozlamaModu m_poz = PozlamaModu::otomatik;
    OdakModu m_odak = OdakModu::otomatik;
};
} // namespace

// Resolution, JPEG and sound choices are ignored. The camera comes back unopened; the caller still
// has to await initialize().
std::unique_ptr<KavKamera> SahteKameraServisi::ac(const KameraTanimi &tanim, CozunurlukSinifi, bool, bool)
{
    m_a->kayit << QStringLiteral("ac:") + tanim.id;
    return std::make_unique<SahteKamera>(tanim, m_a);
}
