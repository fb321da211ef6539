#include "KwAgResmi.h"

#include "KavHttp.h"
#include "KavVarlik.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QNetworkReply>

KwAgResmi::KwAgResmi(const QUrl &adres, int genislik, const QString &yedekResim, QWidget *parent)
    : QLabel(parent)
    , m_genislik(genislik)
    , m_yedek(yedekResim)
{
    setObjectName(QStringLiteral("agResmi"));
    setAlignment(Qt::AlignCenter);
    setFixedWidth(qMax(1, genislik));
    goster(QImage());
    if (!adres.isValid() || adres.isEmpty()) {
        // Queued, so bitti comes only after the constructor has returned and the caller has had a
        // chance to connect to it.
        QMetaObject::invokeMethod(this, &KwAgResmi::bitti, Qt::QueuedConnection);
        return;
    }
    QNetworkReply *cevap = KavHttp::ag().get(QNetworkRequest(adres));
    connect(cevap, &QNetworkReply::finished, this, [this, cevap] {
        cevap->deleteLater();
        QImage resim;
        if (cevap->error() == QNetworkReply::NoError)
            resim.loadFromData(cevap->readAll());
        m_yuklendi = !resim.isNull();
        goster(resim);
        Q_EMIT bitti();
    });
}

void KwAgResmi::yuvarlak(int kenar)
{
    m_kenar = qMax(1, kenar);
    setFixedSize(m_kenar, m_kenar);
    goster(m_resim);
}

void KwAgResmi::goster(const QImage &resim)
{
    m_resim = resim;
    QImage r = resim;
    if (r.isNull()) {
        // The stand-in ships with the program; a missing one leaves the frame blank.
        if (const auto veri = KavVarlik::oku(m_yedek))
            r.loadFromData(*veri);
    }
    if (r.isNull()) {
        clear();
        return;
    }
    if (m_kenar <= 0) {
        setPixmap(QPixmap::fromImage(r.scaledToWidth(m_genislik, Qt::SmoothTransformation)));
        return;
    }
    const qreal dpr = devicePixelRatioF();
    // Drawn in device pixels to stay sharp: a side of 40 at a ratio of 1.5 gives a 60 pixel
    // pixmap, which setDevicePixelRatio shows at 40 again.
    const int k = qRound(m_kenar * dpr);
    const QImage olcekli = r.scaled(k, k, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap p(k, k);
    p.fill(Qt::transparent);
    QPainter boya(&p);
    boya.setRenderHint(QPainter::Antialiasing);
    QPainterPath daire;
    daire.addEllipse(QRectF(0, 0, k, k));
    boya.setClipPath(daire);
    // The longer side overhangs equally at both ends: 200x100 for k = 50 scales to 100x50 and is
    // drawn from x = -25.
    boya.drawImage(QPoint((k - olcekli.width()) / 2, (k - olcekli.height()) / 2), olcekli);
    boya.end();
    p.setDevicePixelRatio(dpr);
    setPixmap(p);
}
