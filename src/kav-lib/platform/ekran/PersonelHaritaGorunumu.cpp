/*
 * Draws map markers on a plain widget and lets the map bridge feed it. A marker comes in as JSON
 * through cagir, isaretEkle turns it into a list entry, and that list serves both painting and
 * tool tips. Positions are not stored: konum works them out from the extent of all markers and the
 * current widget size. A new marker or a resize can therefore move the others, and the tool tip
 * test still agrees with the picture.
 */
#include "PersonelHaritaGorunumu.h"

#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

namespace {

constexpr double kenar = 30;
constexpr double yaricap = 8;
constexpr double baslikGenisligi = 120;
constexpr double baslikYuksekligi = 18;

} // namespace

PersonelHaritaGorunumu::PersonelHaritaGorunumu(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("personelHaritasi"));
    setAutoFillBackground(true);
    setMouseTracking(true);
}

bool PersonelHaritaGorunumu::isaretEkle(const QString &json)
{
    const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
    const QJsonArray c = o.value(QStringLiteral("coords")).toArray();
    // Latitude comes first, then longitude. Broken JSON ends here too, since it yields an empty
    // array, and the list stays untouched.
    if (c.size() != 2 || !c.at(0).isDouble() || !c.at(1).isDouble())
        return false;
    Isaret i;
    i.grup = o.value(QStringLiteral("grup")).toString();
    i.enlem = c.at(0).toDouble();
    i.boylam = c.at(1).toDouble();
    i.renk = QColor::fromString(o.value(QStringLiteral("iconColor")).toString());
    if (!i.renk.isValid())
        i.renk = Qt::red;
    i.baslik = o.value(QStringLiteral("iconCaption")).toString();
    i.balon = o.value(QStringLiteral("ballonContent")).toString();
    // The group is the key: a marker with a known group replaces the old one in place and keeps
    // its drawing order. Markers without a group share the empty one.
    for (Isaret &var : m_isaretler) {
        if (var.grup == i.grup) {
            var = i;
            update();
            return true;
        }
    }
    m_isaretler << i;
    update();
    return true;
}

QPointF PersonelHaritaGorunumu::konum(const Isaret &i, const QList<Isaret> &hepsi, const QSizeF &boyut)
{
    double enAz = i.enlem, enCok = i.enlem, bAz = i.boylam, bCok = i.boylam;
    for (const Isaret &h : hepsi) {
        enAz = std::min(enAz, h.enlem);
        enCok = std::max(enCok, h.enlem);
        bAz = std::min(bAz, h.boylam);
        bCok = std::max(bCok, h.boylam);
    }
    // At least 1, so that a widget smaller than its two margins does not turn the scale negative
    // and mirror the map.
    const double g = std::max(1.0, boyut.width() - 2 * kenar);
    const double y = std::max(1.0, boyut.height() - 2 * kenar);
    // Share of the extent from 0 to 1; equal longitudes give the middle instead of a division by
    // zero. In a widget 460 wide g is 400, so longitudes 28, 29 and 32 land at x 30, 130 and 430.
    const double x = bCok > bAz ? (i.boylam - bAz) / (bCok - bAz) : 0.5;
    // North is up: the larger latitude is nearer the top.
    const double yy = enCok > enAz ? (enCok - i.enlem) / (enCok - enAz) : 0.5;
    return { kenar + x * g, kenar + yy * y };
}

QRectF PersonelHaritaGorunumu::baslikAlani(const QPointF &nokta, const QSizeF &boyut)
{
    // Limiting the width to the widget keeps the upper bound below from going under 0, as
    // std::clamp requires. At width 400 a marker at x 30 would start its caption at -30, and it
    // moves to 0.
    const double g = std::min(baslikGenisligi, boyut.width());
    const double x = std::clamp(nokta.x() - g / 2, 0.0, boyut.width() - g);
    double y = nokta.y() + yaricap + 2;
    if (y + baslikYuksekligi > boyut.height())
        y = nokta.y() - yaricap - 2 - baslikYuksekligi;
    return { x, std::clamp(y, 0.0, std::max(0.0, boyut.height() - baslikYuksekligi)), g, baslikYuksekligi };
}

void PersonelHaritaGorunumu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0xe8, 0xee, 0xf1));
    for (const Isaret &i : std::as_const(m_isaretler)) {
        const QPointF k = konum(i, m_isaretler, size());
        p.setPen(Qt::white);
        p.setBrush(i.renk);
        p.drawEllipse(k, yaricap, yaricap);
        p.setPen(Qt::black);
        const QRectF yazi = baslikAlani(k, size());
        p.drawText(yazi, Qt::AlignHCenter | Qt::AlignTop,
            p.fontMetrics().elidedText(i.baslik, Qt::ElideRight, int(yazi.width())));
    }
}

bool PersonelHaritaGorunumu::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        const auto *h = static_cast<QHelpEvent *>(e);
        for (const Isaret &i : std::as_const(m_isaretler)) {
            // The reach is two pixels more than the drawn radius; with several markers in reach
            // the first in the list answers.
            if (QLineF(konum(i, m_isaretler, size()), h->pos()).length() <= yaricap + 2) {
                QToolTip::showText(h->globalPos(), i.balon, this);
                return true;
            }
        }
        QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

YerelPersonelHaritasi::YerelPersonelHaritasi()
    : m_gorunum(new PersonelHaritaGorunumu)
{
}

YerelPersonelHaritasi::~YerelPersonelHaritasi()
{
    // The page that shows the view owns it once it is in a layout.
    if (m_gorunum && !m_gorunum->parent())
        delete m_gorunum;
}

void YerelPersonelHaritasi::htmlYukle(const QString &)
{
    // The native view needs no page: loaded, and its map ready, once the caller has returned.
    QTimer::singleShot(0, this, [this] {
        Q_EMIT yuklendi();
        Q_EMIT mapHazir(QString());
    });
}

void YerelPersonelHaritasi::cagir(const QString &fonksiyon, const QString &metin)
{
    // The name is only compared, no script runs; calls to other functions are ignored.
    if (fonksiyon == QLatin1String("addMarkerWithJsonStr") && m_gorunum)
        m_gorunum->isaretEkle(metin);
}
