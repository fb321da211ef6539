/*
 * Builds the camera page from plain Qt widgets and keeps it in step with a KwCameraState. The mode
 * buttons, the slider and the preview label call into the state; the state answers with yenilendi,
 * and yenile then redraws enabled flags, colours, panel heights and the picture strip from it. The
 * page ends through onayla, which returns the picture paths, or through geri, which asks first
 * when there are pictures; m_kapandi lets just one of them finish. Both coroutines and callbacks
 * hold QPointers where the page can disappear during a wait.
 */
#include "KwCamera.h"

#include "KwAppBar.h"
#include "KwNavigator.h"

#include "Static.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

namespace {
// Marks the mode in force; yenile puts it on one button of a group and takes it off the others.
const QString turuncu = QStringLiteral("color: orange;");

// Static::color has to come without its leading '#', which is added here. It is read again on each
// call, so a changed colour shows at the next yenile.
QString temaRengi()
{
    return QStringLiteral("color: #") + Static::color + QLatin1Char(';');
}

QToolButton *dugme(const QString &ad, const QString &metin, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(ad);
    b->setText(metin);
    return b;
}

// Long press: held for half a second.
void uzunBasma(QToolButton *b, std::function<void()> f)
{
    // The timer is a child of the button and dies with it. A release before 500 ms stops it and f
    // never runs; single shot keeps it to one call per press however long the button is held.
    auto *t = new QTimer(b);
    t->setSingleShot(true);
    t->setInterval(500);
    // QTimer::start has an overload taking an interval, so the one without arguments has to be
    // picked by hand.
    QObject::connect(b, &QToolButton::pressed, t, qOverload<>(&QTimer::start));
    QObject::connect(b, &QToolButton::released, t, &QTimer::stop);
    QObject::connect(t, &QTimer::timeout, b, std::move(f));
}

// The preview: counts pointers, turns taps into fractions and two-finger moves into a scale.
class Onizleme : public QLabel
{
public:
    // The state is borrowed, not owned: the label writes pointerCount straight into it and must
    // not outlive it.
    Onizleme(KwCameraState *s, QWidget *parent)
        : QLabel(parent)
        , m_s(s)
    {
        // Without this attribute Qt delivers no touch events to the widget, and event would never
        // see a pinch.
        setAttribute(Qt::WA_AcceptTouchEvents);
        setAlignment(Qt::AlignCenter);
        setStyleSheet(QStringLiteral("background: black; color: white;"));
    }

protected:
    // Handles touch itself and leaves other events to QLabel. The scale sent is the present finger
    // distance over the distance at the start of the gesture: fingers 100 px apart that move to
    // 150 px give 1.5, not the change since the last event.
    bool event(QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            auto *t = static_cast<QTouchEvent *>(e);
            // Released points are still listed in the event that reports their release, so they
            // must be left out or the count would be one too high as a finger lifts.
            int basili = 0;
            for (const QEventPoint &p : t->points())
                if (p.state() != QEventPoint::Released)
                    ++basili;
            m_s->pointerCount = basili;
            if (basili == 2) {
                const double d = QLineF(t->points().at(0).position(), t->points().at(1).position()).length();
                // Zero means that no gesture is running. The first event with two fingers fixes
                // the reference distance and lets the state remember its zoom; two fingers on the
                // same spot leave it at zero, so the start is tried again and nothing is divided
                // by zero.
                if (m_ilkMesafe <= 0) {
                    m_ilkMesafe = d;
                    m_s->handleScaleStart();
                } else if (d > 0) {
                    m_s->handleScaleUpdate(d / m_ilkMesafe);
                }
            } else {
                // A finger more or less ends the gesture, so the next pair measures from its own
                // distance.
                m_ilkMesafe = 0;
            }
            // Accepting TouchBegin is what makes Qt keep sending the updates and the end of the
            // touch to this label.
            e->accept();
            return true;
        }
        default:
            return QLabel::event(e);
        }
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        ++m_s->pointerCount;
        m_basma = e->position();
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // Held at zero, so a release without a counted press cannot make the count negative.
        m_s->pointerCount = std::max(0, m_s->pointerCount - 1);
        // A tap needs a ready camera and a pointer that hardly moved: 3 px across and 4 px down
        // add up to 7 and pass, 4 and 4 make 8 and are taken as a drag. The size check keeps the
        // division below from a zero width or height. The point goes out as a fraction, so x = 160
        // on a 640 px wide label is sent as 0.25.
        if (m_s->kameraHazir() && width() > 0 && height() > 0 && (e->position() - m_basma).manhattanLength() < 8)
            m_s->onViewFinderTap(QPointF(e->position().x() / width(), e->position().y() / height()));
    }

private:
    KwCameraState *m_s;
    QPointF m_basma;
    // Finger distance at the start of the pinch, in pixels; zero between gestures.
    double m_ilkMesafe = 0;
};

// Cuts a picture file to a circle 80 px wide. The result has this size even when the file cannot
// be read; it is then fully transparent, and the strip keeps its spacing.
QPixmap yuvarlak(const QString &dosya)
{
    QPixmap kaynak(dosya);
    QPixmap p(80, 80);
    p.fill(Qt::transparent);
    QPainter boya(&p);
    boya.setRenderHint(QPainter::Antialiasing);
    QPainterPath daire;
    daire.addEllipse(0, 0, 80, 80);
    boya.setClipPath(daire);
    // Expanding makes the shorter side 80 and lets the longer one run over: 1600x1200 becomes
    // about 106x80. It is drawn from the left edge, so the clip path cuts the surplus off at the
    // right.
    if (!kaynak.isNull())
        boya.drawPixmap(0, 0, kaynak.scaled(80, 80, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    return p;
}

// The texts are taken by value because a coroutine can go on after the caller's strings are gone.
// The answer is true just for the Yes button; No, or a box destroyed during the wait, gives false.
QCoro::Task<bool> varsayilanOnay(QString baslik, QString mesaj)
{
    // The box deletes itself on closing, so it is watched through a QPointer and tested again
    // after the wait.
    QPointer<QMessageBox> m = new QMessageBox(QMessageBox::Question, baslik, mesaj, QMessageBox::Yes | QMessageBox::No);
    m->setAttribute(Qt::WA_DeleteOnClose);
    m->open();
    co_await qCoro(m.data(), &QDialog::finished);
    co_return m && m->clickedButton() == m->button(QMessageBox::Yes);
}

// Knows one key, "uyari"; any other key gets the question about saving the pictures.
QString varsayilanDil(const QString &anahtar)
{
    if (anahtar == QLatin1String("uyari"))
        return Static::getLangData(QStringLiteral("Uyarı"));
    return Static::getLangData(QStringLiteral("Çekmiş olduğunuz resimleri kaydetmek ister misiniz?"));
}
} // namespace

KwCamera::KwCamera(QWidget *parent)
    : QWidget(parent)
    , onayIste(varsayilanOnay)
    , dilMetni(varsayilanDil)
    , m_state(new KwCameraState(this))
{
    kwGeriKuraliKur(this, [this] { return geri(); });
    // The detail window has the page as parent but is a window of its own. It goes away when
    // closed, or with the page at the latest.
    m_state->showImageDetail = [this](const QString &dosya) {
        auto *l = new QLabel(this, Qt::Window);
        l->setObjectName(QStringLiteral("resimDetayi"));
        l->setAttribute(Qt::WA_DeleteOnClose);
        l->setPixmap(QPixmap(dosya).scaled(800, 800, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        l->show();
    };
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);

    // Its back arrow asks about the pictures first (geri).
    auto *ust = new KwAppBar(this, QStringLiteral("Verazi"), KwAppBar::Gorunum::Sade);
    QToolButton *onay = dugme(QStringLiteral("onayButonu"), QStringLiteral("\u2713"), this);
    connect(onay, &QToolButton::clicked, this, &KwCamera::onayla);
    ust->aksiyonEkle(onay);
    kok->addWidget(ust);

    auto *govde = new QWidget(this);
    govde->setStyleSheet(QStringLiteral("background: black;"));
    auto *govdeDuzen = new QVBoxLayout(govde);
    govdeDuzen->setContentsMargins(1, 1, 1, 1);
    m_onizleme = new Onizleme(m_state, govde);
    m_onizleme->setObjectName(QStringLiteral("onizleme"));
    govdeDuzen->addWidget(m_onizleme, 1);
    m_kameraYok = new QLabel(Static::getLangData(QStringLiteral("Bu cihazda kamera bulunamadı.")), govde);
    m_kameraYok->setObjectName(QStringLiteral("kameraYok"));
    m_kameraYok->setStyleSheet(QStringLiteral("color: white;"));
    m_kameraYok->setAlignment(Qt::AlignCenter);
    m_kameraYok->hide();
    govdeDuzen->addWidget(m_kameraYok);
    kok->addWidget(govde, 1);

    // Strip of pictures over the preview's top-left corner.
    auto *seritAlani = new QScrollArea(govde);
    seritAlani->setObjectName(QStringLiteral("resimSeridi"));
    seritAlani->setFixedHeight(100);
    seritAlani->setWidgetResizable(true);
    seritAlani->setFrameShape(QFrame::NoFrame);
    seritAlani->setStyleSheet(QStringLiteral("background: transparent;"));
    // Has no parent here; setWidget hands it over to the scroll area.
    m_serit = new QWidget;
    m_seritDuzen = new QHBoxLayout(m_serit);
    m_seritDuzen->setContentsMargins(0, 0, 0, 0);
    seritAlani->setWidget(m_serit);
    seritAlani->move(3, 3);
    seritAlani->resize(600, 100);

    QToolButton *cek = dugme(QStringLiteral("cekButonu"), QStringLiteral("\U0001F4F7"), this);
    cek->setToolTip(Static::getLangData(QStringLiteral("Fotoğraf çek")));
    connect(cek, &QToolButton::clicked, this, [this] { m_state->onTakePictureButtonPressed(); });
    kok->addWidget(cek, 0, Qt::AlignHCenter);

    auto *arac = new QHBoxLayout;
    m_degistir = dugme(QStringLiteral("kameraDegistirButonu"), QStringLiteral("\u21BB"), this);
    m_degistir->setToolTip(Static::getLangData(QStringLiteral("Kamera değiştir")));
    m_flash = dugme(QStringLiteral("flashButonu"), QStringLiteral("\u26A1"), this);
    m_pozlama = dugme(QStringLiteral("pozlamaButonu"), QStringLiteral("\u2600"), this);
    m_odak = dugme(QStringLiteral("odakButonu"), QStringLiteral("\u25A2"), this);
    m_yonKilidi = dugme(QStringLiteral("yonKilidiButonu"), QString(), this);
    connect(m_degistir, &QToolButton::clicked, this, [this] { m_state->kameraDegistir(); });
    connect(m_flash, &QToolButton::clicked, m_state, &KwCameraState::onFlashModeButtonPressed);
    connect(m_pozlama, &QToolButton::clicked, m_state, &KwCameraState::onExposureModeButtonPressed);
    connect(m_odak, &QToolButton::clicked, m_state, &KwCameraState::onFocusModeButtonPressed);
    connect(m_yonKilidi, &QToolButton::clicked, this, [this] { m_state->onCaptureOrientationLockButtonPressed(); });
    arac->addWidget(m_degistir);
    arac->addWidget(m_flash);
    arac->addWidget(m_pozlama);
    arac->addStretch(1);
    arac->addWidget(m_odak);
    arac->addWidget(m_yonKilidi);
    kok->addLayout(arac);

    // Flash panel.
    m_flashPaneli = panel(QStringLiteral("flashPaneli"));
    auto *fl = new QHBoxLayout(m_flashPaneli);
    // The order has to match the list of modes in yenile, since m_flashButonlari is coloured there
    // by index: button 2 stands for FlashModu::hep in both.
    const QList<QPair<FlashModu, QString>> modlar { { FlashModu::kapali, QStringLiteral("flashKapali") },
        { FlashModu::otomatik, QStringLiteral("flashOtomatik") }, { FlashModu::hep, QStringLiteral("flashHep") },
        { FlashModu::fener, QStringLiteral("flashFener") } };
    const QStringList isaretler { QStringLiteral("Off"), QStringLiteral("Auto"), QStringLiteral("\u26A1"),
        QStringLiteral("\U0001F526") };
    for (int i = 0; i < modlar.size(); ++i) {
        QToolButton *b = dugme(modlar[i].second, isaretler[i], m_flashPaneli);
        // Copied for the lambda, because modlar is gone when the constructor ends.
        const FlashModu m = modlar[i].first;
        connect(b, &QToolButton::clicked, this, [this, m] { m_state->onSetFlashModeButtonPressed(m); });
        fl->addStretch(1);
        fl->addWidget(b);
        m_flashButonlari << b;
    }
    fl->addStretch(1);
    kok->addWidget(m_flashPaneli);

    // Exposure panel.
    m_pozlamaPaneli = panel(QStringLiteral("pozlamaPaneli"));
    auto *pl = new QVBoxLayout(m_pozlamaPaneli);
    pl->addWidget(new QLabel(QStringLiteral("Exposure Mode"), m_pozlamaPaneli), 0, Qt::AlignHCenter);
    auto *ps = new QHBoxLayout;
    m_pozlamaOto = dugme(QStringLiteral("pozlamaOtomatik"), QStringLiteral("AUTO"), m_pozlamaPaneli);
    m_pozlamaKilit = dugme(QStringLiteral("pozlamaKilitli"), QStringLiteral("LOCKED"), m_pozlamaPaneli);
    m_ofsetSifirla = dugme(QStringLiteral("ofsetSifirla"), QStringLiteral("RESET OFFSET"), m_pozlamaPaneli);
    connect(m_pozlamaOto, &QToolButton::clicked, this,
        [this] { m_state->onSetExposureModeButtonPressed(PozlamaModu::otomatik); });
    // Holding the button drops the metering point chosen by a tap on the preview, while a click
    // sets the mode.
    uzunBasma(m_pozlamaOto, [this] { m_state->clearExposurePoint(); });
    connect(m_pozlamaKilit, &QToolButton::clicked, this,
        [this] { m_state->onSetExposureModeButtonPressed(PozlamaModu::kilitli); });
    connect(m_ofsetSifirla, &QToolButton::clicked, this, [this] { m_state->resetOffset(); });
    for (QToolButton *b : { m_pozlamaOto, m_pozlamaKilit, m_ofsetSifirla }) {
        ps->addStretch(1);
        ps->addWidget(b);
    }
    ps->addStretch(1);
    pl->addLayout(ps);
    pl->addWidget(new QLabel(QStringLiteral("Exposure Offset"), m_pozlamaPaneli), 0, Qt::AlignHCenter);
    auto *os = new QHBoxLayout;
    m_ofsetMin = new QLabel(m_pozlamaPaneli);
    m_ofset = new QSlider(Qt::Horizontal, m_pozlamaPaneli);
    m_ofset->setObjectName(QStringLiteral("ofsetKaydirici"));
    m_ofsetMax = new QLabel(m_pozlamaPaneli);
    // The slider counts in tenths because QSlider holds whole numbers: position -7 is an offset of
    // -0.7. yenile converts the other way and must use the same factor.
    connect(m_ofset, &QSlider::valueChanged, this, [this](int v) {
        if (!m_ofset->signalsBlocked())
            m_state->setExposureOffset(v / 10.0);
    });
    os->addWidget(m_ofsetMin);
    os->addWidget(m_ofset, 1);
    os->addWidget(m_ofsetMax);
    pl->addLayout(os);
    kok->addWidget(m_pozlamaPaneli);

    // Focus panel.
    m_odakPaneli = panel(QStringLiteral("odakPaneli"));
    auto *ol = new QVBoxLayout(m_odakPaneli);
    ol->addWidget(new QLabel(QStringLiteral("Focus Mode"), m_odakPaneli), 0, Qt::AlignHCenter);
    auto *osat = new QHBoxLayout;
    m_odakOto = dugme(QStringLiteral("odakOtomatik"), QStringLiteral("AUTO"), m_odakPaneli);
    m_odakKilit = dugme(QStringLiteral("odakKilitli"), QStringLiteral("LOCKED"), m_odakPaneli);
    connect(
        m_odakOto, &QToolButton::clicked, this, [this] { m_state->onSetFocusModeButtonPressed(OdakModu::otomatik); });
    uzunBasma(m_odakOto, [this] { m_state->clearFocusPoint(); });
    connect(
        m_odakKilit, &QToolButton::clicked, this, [this] { m_state->onSetFocusModeButtonPressed(OdakModu::kilitli); });
    osat->addStretch(1);
    osat->addWidget(m_odakOto);
    osat->addStretch(1);
    osat->addWidget(m_odakKilit);
    osat->addStretch(1);
    ol->addLayout(osat);
    kok->addWidget(m_odakPaneli);

    // Connected before init, which can report a change before it returns. The first yenile gives
    // the widgets their closed-camera look until then.
    connect(m_state, &KwCameraState::yenilendi, this, &KwCamera::yenile);
    yenile();
    m_state->init();
}

// Runs before QWidget deletes the children, so the state is silenced while the widgets that yenile
// touches still exist.
KwCamera::~KwCamera()
{
    m_state->dispose();
}

// A panel starts with a maximum height of 0, that is closed, and yenile lets it grow. The style
// rule is tied to the object name, so the background does not spread to the buttons and labels
// inside.
QWidget *KwCamera::panel(const QString &ad)
{
    auto *p = new QWidget(this);
    p->setObjectName(ad);
    p->setStyleSheet(QStringLiteral("#%1 { background: #FAFAFA; }").arg(ad));
    p->setMaximumHeight(0);
    return p;
}

// Draws the page anew from the state and changes nothing in it. It runs on each yenilendi, which
// includes the steps of a panel animation, so it must stay free of anything that emits yenilendi
// again.
void KwCamera::yenile()
{
    KwCameraState &s = *m_state;
    // True as soon as a controller exists, which can be before it is initialized; kameraHazir
    // below asks for both.
    const bool acik = s.controller != nullptr;
    if (!s.kameraHazir()) {
        m_onizleme->setPixmap(QPixmap());
        m_onizleme->setText(Static::getLangData(QStringLiteral("Kamera seçimi yapınız")));
        QFont f = m_onizleme->font();
        f.setPointSize(24);
        f.setWeight(QFont::Black);
        m_onizleme->setFont(f);
    }
    m_kameraYok->setVisible(s.cameras.isEmpty());
    for (QToolButton *b : { m_flash, m_pozlama, m_odak, m_yonKilidi }) {
        b->setEnabled(acik);
        b->setStyleSheet(temaRengi());
    }
    m_yonKilidi->setText(
        acik && s.controller->yonKilitli() ? QStringLiteral("\U0001F512") : QStringLiteral("\U0001F513"));

    const QList<FlashModu> modlar { FlashModu::kapali, FlashModu::otomatik, FlashModu::hep, FlashModu::fener };
    for (int i = 0; i < m_flashButonlari.size(); ++i) {
        m_flashButonlari[i]->setEnabled(acik);
        // acik is tested first because flashModu may not be called on a null controller.
        m_flashButonlari[i]->setStyleSheet(acik && s.controller->flashModu() == modlar[i] ? turuncu : temaRengi());
    }
    const bool pozOto = acik && s.controller->pozlamaModu() == PozlamaModu::otomatik;
    const bool pozKilit = acik && s.controller->pozlamaModu() == PozlamaModu::kilitli;
    m_pozlamaOto->setStyleSheet(pozOto ? turuncu : QString());
    m_pozlamaKilit->setStyleSheet(pozKilit ? turuncu : QString());
    m_ofsetSifirla->setStyleSheet(pozKilit ? turuncu : QString());
    const bool odakOto = acik && s.controller->odakModu() == OdakModu::otomatik;
    m_odakOto->setStyleSheet(odakOto ? turuncu : QString());
    // Whatever is not automatic counts as locked here.
    m_odakKilit->setStyleSheet(acik && !odakOto ? turuncu : QString());
    for (QToolButton *b : { m_pozlamaOto, m_pozlamaKilit, m_ofsetSifirla, m_odakOto, m_odakKilit })
        b->setEnabled(acik);

    m_ofsetMin->setText(QString::number(s.minExposureOffset, 'f', 1));
    m_ofsetMax->setText(QString::number(s.maxExposureOffset, 'f', 1));
    // Setting the range or the value would otherwise fire valueChanged, which sends the offset to
    // the camera and emits yenilendi, and so leads back into this method.
    m_ofset->blockSignals(true);
    // Rounded to the nearest tenth, since a plain cast would cut off: a limit of 0.67 becomes 6.7
    // and then position 7, not 6.
    m_ofset->setRange(int(std::lround(s.minExposureOffset * 10)), int(std::lround(s.maxExposureOffset * 10)));
    m_ofset->setValue(int(std::lround(s.currentExposureOffset * 10)));
    m_ofset->setToolTip(QString::number(s.currentExposureOffset, 'f', 1));
    m_ofset->blockSignals(false);
    // Equal limits, as before a camera has reported its own, leave nothing to slide.
    m_ofset->setEnabled(s.minExposureOffset != s.maxExposureOffset);

    const QList<QPair<QWidget *, QVariantAnimation *>> paneller { { m_flashPaneli,
                                                                      s.flashModeControlRowAnimationController },
        { m_pozlamaPaneli, s.exposureModeControlRowAnimationController },
        { m_odakPaneli, s.focusModeControlRowAnimationController } };
    // The animation value is the open share of a panel: with a size hint of 60 px and a value of
    // 0.5 it may be 30 px high. The layout then moves its neighbours along.
    for (const auto &p : paneller) {
        const double v = p.second->currentValue().isValid() ? p.second->currentValue().toDouble() : 0.0;
        p.first->setMaximumHeight(int(p.first->sizeHint().height() * v));
    }

    // The strip.
    while (QLayoutItem *it = m_seritDuzen->takeAt(0)) {
        if (it->widget())
            it->widget()->deleteLater();
        delete it;
    }
    for (int i = 0; i < s.pictures.size(); ++i) {
        auto *kutu = new QLabel(m_serit);
        kutu->setObjectName(QStringLiteral("resimKucuk"));
        kutu->setFixedSize(80, 80);
        kutu->setPixmap(yuvarlak(s.pictures.at(i).yol));
        QToolButton *sil = dugme(QStringLiteral("resimSilButonu"), QStringLiteral("\u2716"), kutu);
        sil->setStyleSheet(QStringLiteral("color: red;"));
        sil->setFixedSize(27, 27);
        sil->move(80 - 27, 0);
        // The index is fixed when the strip is built. It stays right because adding or removing a
        // picture emits yenilendi, which rebuilds the strip with new indexes.
        connect(sil, &QToolButton::clicked, this, [this, i] { m_state->resmiSil(i); });
        m_seritDuzen->addWidget(kutu);
    }
    m_seritDuzen->addStretch(1);
}

// Paths in the order of the pictures. With no pictures this is an empty list, not an invalid
// QVariant.
QVariant KwCamera::sonuc() const
{
    QStringList yollar;
    for (const KameraResmi &r : m_state->pictures)
        yollar << r.yol;
    return yollar;
}

void KwCamera::onayla()
{
    if (m_kapandi)
        return;
    // Set before the signal goes out, so a slot that calls onayla or geri again finds the page
    // already closing.
    m_kapandi = true;
    const QVariant r = sonuc();
    Q_EMIT kapandi(r);
    // close is the way out when kwSayfaKapat reports that it did not close the page.
    if (!kwSayfaKapat(this, r))
        close();
}

// Without pictures it closes at once. A No answer closes as well, with an invalid result, so the
// answer decides what is returned and not whether the page closes.
QCoro::Task<void> KwCamera::geri()
{
    if (m_kapandi)
        co_return;
    QPointer<KwCamera> ben(this);
    QVariant r;
    if (!m_state->pictures.isEmpty()) {
        // A copy in the coroutine's own frame, so the function being awaited survives if the page
        // and its onayIste are destroyed meanwhile.
        const auto sor = onayIste;
        const QString baslik = dilMetni(QStringLiteral("uyari"));
        const QString mesaj = dilMetni(QStringLiteral("cekmis_oldugunuz_resimleri_kaydetmek_istermisiniz"));
        const bool evet = co_await sor(baslik, mesaj);
        // While the question was open the page may have been deleted, or closed by onayla; ben
        // must be tested before m_kapandi is read.
        if (!ben || m_kapandi)
            co_return;
        if (evet)
            r = sonuc();
    }
    m_kapandi = true;
    Q_EMIT kapandi(r);
    if (!kwSayfaKapat(this, r))
        close();
}

QCoro::Task<QStringList> KwCamera::navigatordaAc(QWidget *baglam)
{
    KwNavigator *n = KwNavigator::of(baglam);
    if (!n)
        co_return QStringList();
    auto *kamera = new KwCamera;
    QPointer<KwCamera> k(kamera);
    QObject::connect(kamera, &KwCamera::kapandi, kamera, [k](const QVariant &sonuc) {
        if (k)
            kwSayfaKapat(k, sonuc);
    });
    const QVariant sonuc = co_await n->push(kamera, QStringLiteral("KwCamera"));
    // An invalid result becomes an empty list, so a caller cannot tell a discarded set of pictures
    // from none taken.
    co_return sonuc.toStringList();
}
