/*
 * Draws one picture into a fixed square label, cropped to a circle on request. The constructor
 * sets the placeholder and starts yukle, which ends in goster on a cache hit or after a successful
 * download. goster keeps the unscaled picture in m_resim for a page to read when tiklandi fires;
 * until then resim() is a null pixmap.
 */
#include "CariResmi.h"

#include "KavHttp.h"
#include "KwIkon.h"
#include "KwTema.h"

#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>
#include <qcoro/qcoronetworkreply.h>

namespace {
constexpr char16_t resimIkonu = 0xe3f4; // image
}

CariResmi::CariResmi(const ResimOgesi &oge, int kenar, bool daire, QWidget *parent)
    : QLabel(parent)
    , m_oge(oge)
    , m_kenar(kenar)
    , m_daire(daire)
{
    setFixedSize(kenar, kenar);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    setPixmap(KwIkon::pixmap(resimIkonu, daire ? QColor(Qt::white) : KwTema::gri(), kenar / 2));
    yukle();
}

void CariResmi::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT tiklandi();
    QLabel::mouseReleaseEvent(e);
}

QCoro::Task<void> CariResmi::yukle()
{
    if (m_oge.adres.isEmpty())
        co_return;
    // The width is part of the key, so one address at widths 150 and 500 gets two cache entries.
    const QString anahtar = m_oge.adres.toString() + QLatin1Char('@') + QString::number(m_oge.genislik);
    QPixmap p;
    if (QPixmapCache::find(anahtar, &p)) {
        goster(p);
        co_return;
    }
    QPointer<CariResmi> ben(this);
    QNetworkRequest istek(m_oge.adres);
    istek.setTransferTimeout(20000);
    std::unique_ptr<QNetworkReply> cevap(KavHttp::ag().get(istek));
    co_await qCoro(cevap.get()).waitForFinished();
    // The label may be deleted during the wait, so ben is tested before members are touched; the
    // reply belongs to the coroutine and outlives the label.
    if (!ben || cevap->error() != QNetworkReply::NoError)
        co_return;
    QImage resim;
    if (!resim.loadFromData(cevap->readAll()))
        co_return;
    if (m_oge.genislik > 0 && resim.width() > m_oge.genislik)
        resim = resim.scaledToWidth(m_oge.genislik, Qt::SmoothTransformation);
    p = QPixmap::fromImage(resim);
    QPixmapCache::insert(anahtar, p);
    goster(p);
}

void CariResmi::goster(const QPixmap &p)
{
    m_resim = p;
    // Scaling fills the square and lets the longer side overflow: 300x200 into 40 gives 60x40,
    // which the round case draws at x = -10 to stay centred.
    QPixmap olcekli = p.scaled(m_kenar, m_kenar, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    if (m_daire) {
        QPixmap kesik(m_kenar, m_kenar);
        kesik.fill(Qt::transparent);
        QPainter r(&kesik);
        r.setRenderHint(QPainter::Antialiasing);
        QPainterPath yol;
        yol.addEllipse(0, 0, m_kenar, m_kenar);
        r.setClipPath(yol);
        r.drawPixmap((m_kenar - olcekli.width()) / 2, (m_kenar - olcekli.height()) / 2, olcekli);
        olcekli = kesik;
    }
    setPixmap(olcekli);
}
