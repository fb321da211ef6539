/*
 * Shows a short notice as a frameless window near the bottom of its parent's window, one at a
 * time. goster() closes the bar held in simdiki(), takes its place and starts the timer; the
 * timeout, a swipe or a newer bar then leads to kapat(). m_kapandi makes sure kapandi is emitted
 * once per bar, whether it ends through kapat() or is destroyed directly.
 */
#include "KwSnackBar.h"

#include "KwEtiket.h"
#include "KwTema.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// A QPointer, so it turns null by itself if the bar is destroyed without kapat().
QPointer<KwSnackBar> &simdiki()
{
    static QPointer<KwSnackBar> b;
    return b;
}
} // namespace

KwSnackBar::KwSnackBar(
    QWidget *pencere, const QString &title, const QString &message, int durationMs, const QColor &color)
    : QFrame(pencere, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_sure(durationMs)
    , m_zaman(new QTimer(this))
{
    setObjectName(QStringLiteral("kwSnackBar"));
    // The bar is a window of its own; without this, showing it could take the keyboard from the
    // field being typed in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    if (color.isValid())
        setStyleSheet(QStringLiteral("QFrame#kwSnackBar { background: %1; }").arg(KwTema::css(color)));
    auto *kolon = new QVBoxLayout(this);
    auto *baslik = new KwEtiket(title, 1);
    baslik->setObjectName(QStringLiteral("kwSnackBaslik"));
    kolon->addWidget(baslik);
    auto *cizgi = new QFrame;
    cizgi->setObjectName(QStringLiteral("kwSnackCizgi"));
    cizgi->setFrameShape(QFrame::HLine);
    kolon->addWidget(cizgi);
    if (!message.isEmpty()) {
        // a failure reads what failed, the reason and what was kept: one line each
        auto *mesaj = new KwEtiket(message, int(std::clamp<qsizetype>(message.count(QLatin1Char('\n')) + 1, 2, 4)));
        mesaj->setObjectName(QStringLiteral("kwSnackMesaj"));
        kolon->addWidget(mesaj);
    }
    m_zaman->setSingleShot(true);
    connect(m_zaman, &QTimer::timeout, this, &KwSnackBar::kapat);
}

KwSnackBar::~KwSnackBar()
{
    // Reached when the bar is closed as a window or deleted with its parent, so those waiting for
    // kapandi still hear of it.
    if (!m_kapandi) {
        m_kapandi = true;
        Q_EMIT kapandi();
    }
}

KwSnackBar *KwSnackBar::gorunen()
{
    return simdiki();
}

void KwSnackBar::goster()
{
    if (simdiki() && simdiki() != this)
        simdiki()->kapat();
    simdiki() = this;
    QRect alan = parentWidget()
        ? parentWidget()->window()->geometry()
        : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                            : QRect(0, 0, 800, 600));
    // A window 400 wide gives a bar of 368 with 16 on each side; one 1000 wide gives 560, centred
    // 220 from the left.
    const int genislik = qMin(alan.width() - 32, 560);
    // Must come before the geometry, which uses the resulting height to place the bar above the
    // bottom edge.
    adjustSize();
    setGeometry(alan.left() + (alan.width() - genislik) / 2, alan.bottom() - height() - 16, genislik, height());
    show();
    m_zaman->start(m_sure);
}

void KwSnackBar::kapat()
{
    if (m_kapandi)
        return;
    // Set before the signal, so a handler that calls kapat() again changes nothing.
    m_kapandi = true;
    m_zaman->stop();
    // Cleared before the signal as well, so a handler can show a new bar without finding this one.
    if (simdiki() == this)
        simdiki() = nullptr;
    hide();
    Q_EMIT kapandi();
    // Deferred, because this call may come from the bar's own timer or mouse event.
    deleteLater();
}

void KwSnackBar::mousePressEvent(QMouseEvent *e)
{
    m_basla = e->position().toPoint();
}

void KwSnackBar::mouseReleaseEvent(QMouseEvent *e)
{
    // A swipe from the start edge towards the end edge dismisses the bar.
    const int dx = e->position().toPoint().x() - m_basla.x();
    // More than a quarter of the width is needed: 141 or more on a bar 560 wide. Right to left,
    // the movement has to be leftwards.
    const bool ileri = layoutDirection() == Qt::LeftToRight ? dx > width() / 4 : -dx > width() / 4;
    if (ileri)
        kapat();
}
