/*
 * Shows a fixed-size page on which the user draws a signature with the mouse and confirms it as a
 * PNG data URL. PadAlani turns mouse events into calls on the page's ImzaPedi, which holds the
 * drawing, and paints from that same object, so the widget keeps no strokes of its own. The bottom
 * buttons change the pad directly and then call yenile() to bring the screen back in line.
 * Confirming runs exportImage(), which reads the pad, emits the result and closes the page.
 */
#include "KwDigitalSignature.h"

#include "KwAppBar.h"
#include "KwNavigator.h"
#include "Static.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Borrows the pad, which is a member of the page and so is gone before QWidget deletes this child:
// use it in event handlers, not in a destructor.
class PadAlani : public QWidget
{
public:
    PadAlani(ImzaPedi *pad, QWidget *parent)
        : QWidget(parent)
        , m_pad(pad)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xE0, 0xE0, 0xE0));
        m_pad->ciz(p, m_pad->kalemRengi);
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // Positions are rounded before the test: in the 300 pixel high area y = 299.4 counts as
        // 299 and is inside, while 299.6 becomes 300 and is ignored.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
            m_pad->baslat(e->position());
            update();
        }
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        // Mouse tracking is off, so Qt sends moves only while a button is held. It keeps sending
        // them once the pointer leaves the area, and this test drops those points.
        if (rect().contains(e->position().toPoint())) {
            m_pad->ekle(e->position());
            update();
        }
    }
    void mouseReleaseEvent(QMouseEvent *) override { m_pad->bitir(); }

private:
    ImzaPedi *m_pad;
};

QToolButton *buton(const QString &ad, const QString &metin, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(ad);
    b->setText(metin);
    b->setToolTip(metin);
    b->setStyleSheet(QStringLiteral("color: #2196F3;"));
    return b;
}
} // namespace

KwDigitalSignature::KwDigitalSignature(QWidget *parent)
    : QWidget(parent)
{
    m_pad.onDrawStart = [] { qDebug() << "onDrawStart called!"; };
    m_pad.onDrawEnd = [] { qDebug() << "onDrawEnd called!"; };
    setFixedSize(500, 500);

    auto *kok = new QVBoxLayout(this);
    auto *baslik = new KwAppBar(this, Static::getLangData(QStringLiteral("İmza")), KwAppBar::Gorunum::Sade);
    kok->addWidget(baslik);

    m_alan = new PadAlani(&m_pad, this);
    m_alan->setObjectName(QStringLiteral("signature"));
    m_alan->setFixedHeight(300);
    kok->addWidget(m_alan);

    auto *onay = new QToolButton(this);
    onay->setObjectName(QStringLiteral("onayButonu"));
    onay->setText(QStringLiteral("\u2713"));
    connect(onay, &QToolButton::clicked, this, &KwDigitalSignature::exportImage);
    kok->addWidget(onay, 0, Qt::AlignRight);
    kok->addStretch(1);

    m_bildirim = new QLabel(QStringLiteral("No content"), this);
    m_bildirim->setObjectName(QStringLiteral("snackbarPNG"));
    m_bildirim->hide();
    kok->addWidget(m_bildirim);

    auto *alt = new QWidget(this);
    alt->setObjectName(QStringLiteral("altCubuk"));
    alt->setStyleSheet(QStringLiteral("#altCubuk { background: black; }"));
    auto *satir = new QHBoxLayout(alt);
    QToolButton *geri = buton(QStringLiteral("undo"), QStringLiteral("Undo"), alt);
    QToolButton *ileri = buton(QStringLiteral("redo"), QStringLiteral("Redo"), alt);
    QToolButton *temizle = buton(QStringLiteral("clear"), QStringLiteral("Clear"), alt);
    // Created without a caption: yenile() at the end of the constructor sets it from the pad's
    // state.
    m_durdur = buton(QStringLiteral("stop"), QString(), alt);
    connect(geri, &QToolButton::clicked, this, [this] {
        m_pad.undo();
        yenile();
    });
    connect(ileri, &QToolButton::clicked, this, [this] {
        m_pad.redo();
        yenile();
    });
    connect(temizle, &QToolButton::clicked, this, [this] {
        m_pad.clear();
        yenile();
    });
    connect(m_durdur, &QToolButton::clicked, this, [this] {
        m_pad.etkin = !m_pad.etkin;
        yenile();
    });
    for (QToolButton *b : { geri, ileri, temizle, m_durdur }) {
        satir->addStretch(1);
        satir->addWidget(b);
    }
    satir->addStretch(1);
    kok->addWidget(alt);
    yenile();
}

void KwDigitalSignature::yenile()
{
    // Paused drawing shows the pause sign, enabled drawing the play sign.
    m_durdur->setText(m_pad.etkin ? QStringLiteral("\u25B6") : QStringLiteral("\u23F8"));
    m_durdur->setToolTip(m_pad.etkin ? QStringLiteral("Play") : QStringLiteral("Pause"));
    m_alan->update();
}

bool KwDigitalSignature::exportImage()
{
    if (m_pad.bos()) {
        m_bildirim->show();
        // The label is the timer's context, so deleting the page within the four seconds cancels
        // the call.
        QTimer::singleShot(4000, m_bildirim, &QWidget::hide);
        return false;
    }
    const QByteArray png = m_pad.toPngBytes();
    if (png.isEmpty())
        return false;
    // Base64 is plain ASCII, so Latin-1 loses nothing; the first PNG bytes 89 50 4E become iVBO.
    const QString sonuc = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    Q_EMIT kapandi(sonuc);
    // The awaiting push or modal gets the drawing as the page's result.
    if (!kwSayfaKapat(this, sonuc))
        close();
    return true;
}
