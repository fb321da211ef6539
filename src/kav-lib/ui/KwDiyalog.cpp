#include "KwDiyalog.h"

#include "KwDil.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QTimer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <memory>

KwDiyalog::KwDiyalog(QWidget *baglam, bool kapatilabilir)
    : QDialog(pencere(baglam))
    , m_kapatilabilir(kapatilabilir)
    , m_oncekiOdak(QApplication::focusWidget())
    , m_baglam(baglam)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    // the back key is seen before a list with the focus takes it
    geriTusuSuzgeci();
}

namespace {
// One filter on the application for every open dialog, installed with the first one.
class GeriTusuSuzgeci : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType())
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        auto *w = static_cast<QWidget *>(o);
        // A list or a button takes Left for itself (a button moves the focus), Alt held or
        // not: the back key goes on to what holds it (the page's own back rule, else the
        // dialog), as a key it left.
        if (k->key() == Qt::Key_Left && k->modifiers() == Qt::AltModifier
            && (qobject_cast<QAbstractItemView *>(w) || qobject_cast<QAbstractButton *>(w))
            && qobject_cast<KwDiyalog *>(w->window()) && w->parentWidget()) {
            QKeyEvent kopya(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
            QCoreApplication::sendEvent(w->parentWidget(), &kopya);
            return true;
        }
        return false;
    }
};
} // namespace

void KwDiyalog::geriTusuSuzgeci()
{
    static QPointer<GeriTusuSuzgeci> suzgec;
    if (!suzgec) {
        suzgec = new GeriTusuSuzgeci(qApp);
        qApp->installEventFilter(suzgec);
    }
}

void KwDiyalog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // an overlay drawn inside a window takes its keys itself
    if (!e->spontaneous() && isWindow())
        tuslariAl(this);
}

void KwDiyalog::tuslariAl(QWidget *pencere)
{
    QPointer<QWidget> d(pencere);
    const auto al = [d] {
        if (!d || !d->isVisible())
            return true;
        // a window opened over it meanwhile keeps the keys
        QWidget *ust = QApplication::activeModalWidget();
        if (ust && ust != d && ust->isVisible() && !d->isAncestorOf(ust))
            return true;
        d->activateWindow();
        QWidget *odak = QApplication::focusWidget();
        if (odak != d && !d->isAncestorOf(odak)) {
            QWidget *ilk = d->focusWidget();
            if (!ilk || !ilk->isVisible() || !ilk->isEnabled()) {
                ilk = d->nextInFocusChain();
                if (ilk == d || !d->isAncestorOf(ilk) || ilk->focusPolicy() == Qt::NoFocus)
                    ilk = d;
            }
            ilk->setFocus(Qt::ActiveWindowFocusReason);
        }
        return d->isActiveWindow();
    };
    if (al())
        return;
    // The window can be activated only once it is on the screen, which comes a moment after
    // it is shown: asked again until it holds the keys.
    auto *tekrar = new QTimer(pencere);
    auto kalan = std::make_shared<int>(25);
    QObject::connect(tekrar, &QTimer::timeout, tekrar, [tekrar, al, kalan] {
        if (al() || --*kalan <= 0)
            tekrar->deleteLater();
    });
    tekrar->start(20);
}

void KwDiyalog::hideEvent(QHideEvent *e)
{
    QDialog::hideEvent(e);
    if (!e->spontaneous())
        odagiGeriVer();
}

void KwDiyalog::odagiGeriVer()
{
    // Without this the window below may be left with no focus at all (no window manager
    // to activate it again), and Escape or Alt+Left do nothing until a click. Queued: the
    // closing window may still hold the activation until its hide is done.
    QPointer<QWidget> odak = m_oncekiOdak;
    QPointer<QWidget> baglam = m_baglam;
    QPointer<QWidget> ben(this);
    QTimer::singleShot(0, qApp, [odak, baglam, ben] {
        // A page or window opened meanwhile keeps the keys.
        QWidget *ust = QApplication::activeModalWidget();
        if (ust && ust != ben && ust->isVisible())
            if (!(odak && ust->isAncestorOf(odak)) && !(baglam && ust->isAncestorOf(baglam)))
                return;
        QWidget *hedef = nullptr;
        if (odak && odak != ben && !(ben && ben->isAncestorOf(odak)) && odak->isVisible() && odak->isEnabled())
            hedef = odak;
        else if (baglam && baglam != ben && baglam->isVisible())
            hedef = baglam;
        if (!hedef) {
            // The choice opened another page, over the one that had the keys: the window
            // still takes them, so the new page's back keys work at once.
            QWidget *w = baglam ? baglam->window() : nullptr;
            if (w && w != ben && w->isVisible())
                w->activateWindow();
            return;
        }
        hedef->window()->activateWindow();
        hedef->setFocus(Qt::OtherFocusReason);
    });
}

QWidget *KwDiyalog::pencere(QWidget *baglam)
{
    return baglam ? baglam->window() : nullptr;
}

void KwDiyalog::keyPressEvent(QKeyEvent *e)
{
    // Alt+Left is a back key as Escape is, in a dialog as on a page.
    const bool altSol = e->key() == Qt::Key_Left && e->modifiers() == Qt::AltModifier;
    if ((e->key() == Qt::Key_Escape || altSol) && !m_kapatilabilir) {
        e->accept();
        return;
    }
    if (altSol) {
        e->accept();
        reject();
        return;
    }
    if (m_varsayilanDugmesiz && e->modifiers() == Qt::NoModifier
        && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void KwDiyalog::closeEvent(QCloseEvent *e)
{
    if (!m_kapatilabilir && result() == 0 && isVisible() && e->spontaneous()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void kaydirmaliSecimiAc(KwDiyalog *d, QVBoxLayout *kok, QWidget *icerik)
{
    auto *alan = new QScrollArea;
    alan->setWidgetResizable(true);
    alan->setFrameShape(QFrame::NoFrame);
    alan->setWidget(icerik);
    kok->addWidget(alan);
    auto *tamam = new QPushButton(KwDil::metin(QStringLiteral("tamam")));
    tamam->setProperty("kwTur", QStringLiteral("metin"));
    tamam->setAutoDefault(false);
    QObject::connect(tamam, &QPushButton::clicked, d, &QDialog::accept);
    kok->addWidget(tamam, 0, Qt::AlignRight);
    d->open();
}
