#include "KwBarkodOkuyucu.h"

#include "KameraServisi.h"
#include "KwDiyalog.h"
#include "KwSinyal.h"
#include "Static.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace {

// Frames larger than this are scaled down first: decoding stays quick and codes still read.
constexpr int enBuyukKenar = 1280;

} // namespace

QString KwBarkodOkuyucu::coz(const QImage &kare)
{
    if (kare.isNull())
        return {};
    QImage gri = kare;
    if (std::max(gri.width(), gri.height()) > enBuyukKenar)
        gri = gri.scaled(enBuyukKenar, enBuyukKenar, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    gri = gri.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView gorunum(
        gri.constBits(), gri.width(), gri.height(), ZXing::ImageFormat::Lum, int(gri.bytesPerLine()));
    ZXing::DecodeHints ipuclari;
    ipuclari.setTryHarder(true);
    ipuclari.setTryRotate(true);
    const ZXing::Result sonuc = ZXing::ReadBarcode(gorunum, ipuclari);
    if (!sonuc.isValid())
        return {};
    return QString::fromStdString(sonuc.text());
}

QCoro::Task<QString> KwBarkodOkuyucu::tara()
{
    KameraServisi &servis = KameraServisi::aktif();
    const QList<KameraTanimi> kameralar = servis.kameralar();
    if (kameralar.isEmpty())
        co_return QString();
    std::unique_ptr<KavKamera> kamera = servis.ac(kameralar.first(), CozunurlukSinifi::orta, false, false);
    if (!kamera)
        co_return QString();
    if (const KameraIslemi hata = co_await kamera->initialize()) {
        co_await kamera->dispose();
        co_return QString();
    }

    QPointer<QDialog> d = new QDialog(KwDiyalog::pencere(nullptr));
    d->setObjectName(QStringLiteral("barkodOkuyucu"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(Static::getLangData(QStringLiteral("barkod_okut")));
    auto *duzen = new QVBoxLayout(d);
    auto *onizleme = new QLabel;
    onizleme->setObjectName(QStringLiteral("onizleme"));
    onizleme->setAlignment(Qt::AlignCenter);
    onizleme->setMinimumSize(480, 360);
    duzen->addWidget(onizleme, 1);
    auto *iptal = new QPushButton(Static::getLangData(QStringLiteral("iptal")));
    iptal->setObjectName(QStringLiteral("taramaIptal"));
    QObject::connect(iptal, &QPushButton::clicked, d.data(), &QDialog::reject);
    duzen->addWidget(iptal);

    // One frame is decoded at a time, off the UI thread; frames that arrive meanwhile are
    // only shown. The reader stays busy until the result has been looked at: a watcher given
    // a new frame in the moment between the decode ending and its signal would drop a code
    // it had already read.
    auto sonuc = std::make_shared<QString>();
    auto cozuyor = std::make_shared<bool>(false);
    auto *izleyici = new QFutureWatcher<QString>(d);
    QObject::connect(izleyici, &QFutureWatcher<QString>::finished, d.data(), [d, izleyici, sonuc, cozuyor] {
        *cozuyor = false;
        const QString kod = izleyici->result();
        if (!kod.isEmpty() && d && sonuc->isEmpty()) {
            *sonuc = kod;
            d->accept();
        }
    });
    QObject::connect(
        kamera.get(), &KavKamera::kare, d.data(), [onizleme, izleyici, sonuc, cozuyor](const QImage &kare) {
            if (!sonuc->isEmpty() || kare.isNull())
                return;
            onizleme->setPixmap(QPixmap::fromImage(kare).scaled(onizleme->size(), Qt::KeepAspectRatio));
            if (*cozuyor)
                return;
            *cozuyor = true;
            izleyici->setFuture(QtConcurrent::run(&KwBarkodOkuyucu::coz, kare));
        });
    d->open();
    // without a window manager the keys stay on the field below: a scan would type there
    KwDiyalog::tuslariAl(d);
    co_await KwSinyal::bekle(d.data(), &QDialog::finished);
    if (d) {
        izleyici->waitForFinished();
        d->close();
    }
    co_await kamera->dispose();
    co_return *sonuc;
}
