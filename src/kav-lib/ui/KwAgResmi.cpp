#include "KwAgResmi.h"

#include "KavHttp.h"
#include "KavVarlik.h"

#include <QImage>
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

void KwAgResmi::goster(const QImage &resim)
{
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
    setPixmap(QPixmap::fromImage(r.scaledToWidth(m_genislik, Qt::SmoothTransformation)));
}
